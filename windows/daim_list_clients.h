#pragma once
// The house grid of 大名情報, and the diplomatic commands' windows: the corps list that picks the
// envoy (援軍要請, 使者派遣, 大名従属, 大名臣従, 同盟破棄), and the house grid it opens modally to
// pick the house. A grid click
// on a house the command cannot reach only tells why; a click on another asks and carries the
// command out, and then both lists close. The envoy's result grid is only to be read.

#include <cstdint>

#include "app/gx_mdi_client.h"
#include "windows/daim_list_palette.h"
#include "windows/list_palette.h"

// A diplomatic command's house grid: it holds the envoy corps and hands a click to the command's
// execute rule.
class EnvoyGridClient : public DaimListClient {
 public:
  using Execute = uint16_t (TGxMDIClient::*)(uint8_t house);
  explicit EnvoyGridClient(Execute execute) : execute_(execute) {}
  void SetCorps(uint32_t corps) { corps_ = corps; }
  uint32_t Corps() const { return corps_; }
  void OnPick(int house) override;

 private:
  Execute execute_;
  uint32_t corps_ = 0;
};

// One grid class per command, told apart by its id and its execute rule.
template <uint8_t CommandId, EnvoyGridClient::Execute Rule>
class ComDaimListClient final : public EnvoyGridClient {
 public:
  ComDaimListClient() : EnvoyGridClient(Rule) {}
};

using Com33DaimListClient = ComDaimListClient<33, &TGxMDIClient::RequestReinforcementExecute>;
using Com36DaimListClient = ComDaimListClient<36, &TGxMDIClient::SendEnvoyExecute>;
using Com37DaimListClient = ComDaimListClient<37, &TGxMDIClient::SubordinateHouseExecute>;
using Com38DaimListClient = ComDaimListClient<38, &TGxMDIClient::VassalizeHouseExecute>;
using Com39DaimListClient = ComDaimListClient<39, &TGxMDIClient::BreakAllianceExecute>;

// 大名情報's grid: a click asks about the house and shows its report.
class Com08DaimListClient final : public DaimListClient {
 public:
  void OnPick(int house) override;
};

// The houses' attitudes after an envoy; a click does nothing.
class Com36InfoDaimListClient final : public DaimListClient {};

// A command's grid palette: nothing beyond DaimListPalette, a class of its own per command (the
// envoy's result grid is 136).
template <uint8_t CommandId>
class ComDaimListPalette final : public DaimListPalette {
 public:
  using DaimListPalette::DaimListPalette;
};
using Com08DaimListPalette = ComDaimListPalette<8>;
using Com33DaimListPalette = ComDaimListPalette<33>;
using Com36DaimListPalette = ComDaimListPalette<36>;
using Com36InfoDaimListPalette = ComDaimListPalette<136>;
using Com37DaimListPalette = ComDaimListPalette<37>;
using Com38DaimListPalette = ComDaimListPalette<38>;
using Com39DaimListPalette = ComDaimListPalette<39>;

// The corps list of a diplomatic command. A taken pick opens the house grid; when a house was dealt
// with the list closes (and the command ends), else it is rebuilt without the pick. Clicks while the
// grid is open are ignored.
class EnvoyListClient : public CommandListClient {
 public:
  struct Rules {
    uint16_t (TGxMDIClient::*pick)(int32_t entry);
    uint16_t (TGxMDIClient::*unpick)(int32_t entry);
    uint16_t (TGxMDIClient::*openHouses)();
  };
  explicit EnvoyListClient(const Rules& rules);
  int32_t OnRowLeft(int32_t entry) override;
  int32_t OnRowRight(int32_t entry) override;
  void OnPageSwitch() override;
  void OnScroll() override;

 private:
  Rules rules_;
};

template <uint8_t CommandId>
class ComEnvoyListClient final : public EnvoyListClient {
 public:
  ComEnvoyListClient();
};

using Com33ListClient = ComEnvoyListClient<33>;  // 援軍要請
using Com36ListClient = ComEnvoyListClient<36>;  // 使者派遣
using Com37ListClient = ComEnvoyListClient<37>;  // 大名従属
using Com38ListClient = ComEnvoyListClient<38>;  // 大名臣従
using Com39ListClient = ComEnvoyListClient<39>;  // 同盟破棄
