#pragma once
// The commands' windows for a test of a command's rules that needs none: it logs what the rules ask
// ("map modes 8 8", "mark mode 5", "redraw castles", "reload map", "province info view 国情報",
// "list follows 1", "list top 3", "open command list", "show entry 2 5", "show footers 2", "open
// envoy grid 36 大名一覧(使者派遣) envoy 64", "run house grid", "house report 甲家の支配状況
// overlord 1") and answers the questions from its fields. Hand it to the game object with
// TGxMDIClient::SetCommandWindows.

#include <functional>
#include <string>
#include <vector>

#include "model/world_tables.h"
#include "strategy/commands/command_lists.h"

class RecordingCommandWindows : public CommandWindows {
 public:
  bool HasNationalMap() const override { return nationalMap; }
  void SetMapClickModes(int left, int right) override {
    log.push_back("map modes " + std::to_string(left) + " " + std::to_string(right));
  }
  void SetMapLeftClickMode(int left) override { log.push_back("map left mode " + std::to_string(left)); }
  int ProvinceAt(const TPoint& mapPoint) const override { return provinceAt ? provinceAt(mapPoint) : -1; }

  void SetProvinceMapMarkMode(int32_t mode) override { log.push_back("mark mode " + std::to_string(mode)); }
  void RedrawProvinceMapCastles() override { log.push_back("redraw castles"); }
  void ReloadProvinceMap() override { log.push_back("reload map"); }
  void RunProvinceInfoView(const char* title) override { log.push_back(std::string("province info view ") + title); }

  bool ListIsOpen() const override { return listOpen; }
  void SetListMapFollow(bool follow) override { log.push_back("list follows " + std::to_string(follow)); }
  int32_t ListLastTop() const override { return listLastTop; }
  void ScrollListTo(int entry) override { log.push_back("list top " + std::to_string(entry)); }
  TWindow* MessageOwner() const override { return messageOwner; }
  void HideList() override { log.push_back("hide list"); }
  void OpenCommandList() override { log.push_back("open command list"); }
  void OpenCorpsCommandList(uint8_t commandId, const char* title, const char*) override {
    log.push_back("open corps list " + std::to_string(commandId) + " " + title);
  }
  void HideCommandLists() override { log.push_back("hide lists"); }
  void BuildList(int kind) override { log.push_back("build list " + std::to_string(kind)); }
  void BuildNeighbourCastleList(uint16_t castle) override {
    log.push_back("build neighbour castles " + std::to_string(castle));
  }
  void ShowList(int kind) override { log.push_back("show list " + std::to_string(kind)); }
  void ShowListRows(int kind) override { log.push_back("show rows " + std::to_string(kind)); }
  void ShowListEntry(int kind, int32_t entry) override {
    log.push_back("show entry " + std::to_string(kind) + " " + std::to_string(entry));
  }
  void ShowListFooters(int kind) override { log.push_back("show footers " + std::to_string(kind)); }
  void RunOrganisationWindow(uint16_t castle) override { log.push_back("organisation window " + std::to_string(castle)); }
  void OpenCorpsInfoList(const char* title) override { log.push_back(std::string("open ") + title); }
  bool CorpsInfoListIsOpen() const override { return false; }
  void SetCorpsInfoCount(int count) override { log.push_back("count " + std::to_string(count)); }
  void SetCorpsInfoItem(int, int, const char*, int) override {}
  void RunCorpsInfoList() override { log.push_back("run corps list"); }
  void OpenGeneralInfoList(const char* title) override { log.push_back(std::string("open ") + title); }
  bool GeneralInfoListIsOpen() const override { return false; }
  void SetGeneralInfoCount(int count) override { log.push_back("count " + std::to_string(count)); }
  void SetGeneralInfoItem(int, const char*) override {}
  void RunGeneralInfoList() override { log.push_back("run general list"); }

  void OpenHouseInfoGrid(const char* title) override { log.push_back(std::string("open house grid ") + title); }
  void OpenEnvoyGrid(CommandId command, const char* title, uint16_t envoy) override {
    log.push_back("open envoy grid " + std::to_string(Id(command)) + " " + title + " envoy " + std::to_string(envoy));
  }
  void OpenEnvoyResultGrid(const char* title) override { log.push_back(std::string("open result grid ") + title); }
  void FillCommandHouseGrid() override { log.push_back("fill command house grid"); }
  void FillHouseGrid(uint8_t mode, uint8_t filter) override {
    log.push_back("fill house grid " + std::to_string(mode) + " " + std::to_string(filter));
  }
  bool HouseGridIsOpen() const override { return houseGridOpen; }
  uint16_t HouseGridEnvoy() const override { return houseGridEnvoy; }
  void RunHouseGrid() override { log.push_back("run house grid"); }
  void HideHouseGrid() override { log.push_back("hide house grid"); }
  TWindow* HouseGridOwner() const override { return messageOwner; }
  void MoveHouseGridAside() override { log.push_back("house grid aside"); }
  void PutHouseGridBack() override { log.push_back("house grid back"); }
  // The report's fourth line names the view; the three lines of figures are kept in reportLines.
  void RunHouseReport(const HouseReport& report) override {
    log.push_back(std::string("house report ") + report.lines[3] + " overlord " + std::to_string(report.hasOverlord));
    reportLines.assign(report.lines, report.lines + 3);
  }

  bool nationalMap = true;
  bool listOpen = false;
  int32_t listLastTop = 0;
  TWindow* messageOwner = nullptr;  // the window the questions stand over; a test that asks one sets it
  bool houseGridOpen = false;
  uint16_t houseGridEnvoy = NoCorps;
  // The province under a point of the national map; none (the sea) when unset.
  std::function<int(const TPoint&)> provinceAt;
  std::vector<std::string> log;
  std::vector<std::string> reportLines;
};
