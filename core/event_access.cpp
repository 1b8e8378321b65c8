#include "core/event_access.h"

#include "app/gx_mdi_client.h"

int32_t EventTick = 0;

Event::~Event() { delete next; }

EventAccess::EventAccess(TGxMDIClient& client) : client_(client) {}

EventAccess::~EventAccess() {
  while (head_) Pop();
}

void EventAccess::Post(Event* event) {
  event->next = nullptr;
  if (tail_)
    tail_->next = event;
  else
    head_ = event;
  tail_ = event;
}

int EventAccess::Pop() {
  if (!head_) return 0;
  Event* event = head_;
  head_ = event->next;
  event->next = nullptr;  // delete only this one
  delete event;
  if (!head_) tail_ = nullptr;
  return IsPending();
}

// The script stays on this step while events remain; each event sees its own ticks from 0.
void EventAccess::Tick() {
  if (!head_) return;
  client_.Sequencer().Hold();
  const int32_t tick = EventTick++;
  if (head_->Run(client_, tick)) return;
  if (!Pop()) client_.Sequencer().Release();
  EventTick = 0;
}
