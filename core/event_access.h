#pragma once
// The display-event queue: the rules post news as small events, and the event step of the main
// script plays the head event one tick at a time, holding the script until every event has played.

#include <cstdint>

class TGxMDIClient;

class Event {
 public:
  virtual ~Event();
  // The event's work for its tick t (0, 1, 2, ...); nonzero while it needs further ticks.
  virtual int Run(TGxMDIClient& client, int32_t tick) = 0;

  Event* next = nullptr;  // the event queued after this one; deleted with it
};

class EventAccess {
 public:
  explicit EventAccess(TGxMDIClient& client);
  ~EventAccess();
  EventAccess(const EventAccess&) = delete;
  EventAccess& operator=(const EventAccess&) = delete;

  // Appends an event; the queue owns it from then on.
  void Post(Event* event);
  // Step 0xF0000000: plays one tick of the head event.
  void Tick();
  // Unlinks and deletes the head event; returns IsPending.
  int Pop();
  // -1 while an event is queued, else 0.
  int IsPending() const { return head_ ? -1 : 0; }
  // The event that plays next, nullptr when none is queued.
  const Event* Head() const { return head_; }

 private:
  Event* head_ = nullptr;
  Event* tail_ = nullptr;
  TGxMDIClient& client_;
};

// Ticks the head event has played so far.
extern int32_t EventTick;
