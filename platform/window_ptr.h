#pragma once
// A pointer to a window that reads null once the window is deleted (from the base window's
// destructor on, before its children go), so a pointer kept to a window that has gone can never be
// followed.

#include <memory>

template <class Window>
class WindowPtr {
 public:
  WindowPtr() = default;
  // Made, assigned and read as the plain pointer it stands for.
  WindowPtr(Window* window) { *this = window; }
  WindowPtr& operator=(Window* window) {
    window_ = window;
    lifetime_ = window ? window->Lifetime() : std::weak_ptr<const void>();
    return *this;
  }
  Window* get() const { return lifetime_.expired() ? nullptr : window_; }
  operator Window*() const { return get(); }
  Window* operator->() const { return get(); }

 private:
  Window* window_ = nullptr;
  std::weak_ptr<const void> lifetime_;
};
