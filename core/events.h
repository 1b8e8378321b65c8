#pragma once
// The display events the rules post: messages, province highlights, map colourings, waits.

#include <cstdint>

#include "core/event_access.h"

// A message on the line for 21 ticks, with the province highlighted at its start (KuniEvent1),
// plain again at its end (KuniEvent2), or both (KuniEvent3).
class KuniEvent1 : public Event {
 public:
  // text: at most 99 bytes; sound: an effect number, -1 for none.
  KuniEvent1(int32_t province, const char* text, int32_t sound);
  int Run(TGxMDIClient& client, int32_t tick) override;

  int32_t province;
  char text[100];
  int32_t sound;

 protected:
  // Tick 0: the text; with highlight also the province highlighted and the sound played.
  void Begin(TGxMDIClient& client, bool highlight);
  void End(TGxMDIClient& client, bool plain);
};

class KuniEvent2 : public KuniEvent1 {
 public:
  using KuniEvent1::KuniEvent1;
  int Run(TGxMDIClient& client, int32_t tick) override;
};

class KuniEvent3 : public KuniEvent1 {
 public:
  using KuniEvent1::KuniEvent1;
  int Run(TGxMDIClient& client, int32_t tick) override;
};

// A message shown for 21 ticks, then cleared.
class MsgEvent : public Event {
 public:
  MsgEvent(const char* text, int32_t sound);
  int Run(TGxMDIClient& client, int32_t tick) override;

  char text[100];
  int32_t sound;
};

// A message shown at once, in one tick.
class DispMsgEvent : public Event {
 public:
  explicit DispMsgEvent(const char* text);
  int Run(TGxMDIClient& client, int32_t tick) override;

  char text[100];
};

// One province drawn with a colour code.
class KuniEvent : public Event {
 public:
  KuniEvent(int32_t province, int32_t code) : province(province), code(code) {}
  int Run(TGxMDIClient& client, int32_t tick) override;

  int32_t province;
  int32_t code;
};

// The whole map coloured for a house in a mode.
class KuniColorEvent : public Event {
 public:
  KuniColorEvent(uint8_t house, int16_t mode) : house(house), mode(mode) {}
  int Run(TGxMDIClient& client, int32_t tick) override;

  uint8_t house;
  int16_t mode;
};

// The new date: its message is posted with it, so this shows nothing.
class DispNendoEvent : public Event {
 public:
  int Run(TGxMDIClient& client, int32_t tick) override;
};

// The house palette refreshed.
class DispDaimyouEvent : public Event {
 public:
  int Run(TGxMDIClient& client, int32_t tick) override;
};

// Holds the script for count + 1 ticks, so a message stays readable.
class WaitEvent : public Event {
 public:
  explicit WaitEvent(int32_t count) : count(count) {}
  int Run(TGxMDIClient& client, int32_t tick) override;

  int32_t count;
};

// The event picture opened with its music (12 good news, 13 bad news).
class PicEvent1 : public Event {
 public:
  PicEvent1(int32_t picture, int32_t music) : picture(picture), music(music) {}
  int Run(TGxMDIClient& client, int32_t tick) override;

  int32_t picture;
  int32_t music;
};

// The event picture closed: the line cleared, the map plain again, the season music back.
class PicEvent2 : public Event {
 public:
  int Run(TGxMDIClient& client, int32_t tick) override;
};
