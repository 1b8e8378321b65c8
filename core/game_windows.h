#pragma once
// What the game object's services ask of the windows: the palettes, the message line, the national
// map, the modal windows and the event picture. The services call this seam and never a window: the
// windows implement it (windows/game_windows_on_screen.h), the game object holds it
// (TGxMDIClient::ServiceWindows). The services check a palette's open flag (UiState.openFlags)
// before they ask anything of it but its deletion.

#include <cstdint>

#include "platform/geometry.h"

class MainDib;
class TWindow;

class GameWindows {
 public:
  virtual ~GameWindows() = default;

  // ---- the palettes by their open flag (OpenFlag::House, Province, Message, Profile; Command,
  // CommandList and HouseList only for their window)
  // The palette as a plain window; null while it does not exist.
  virtual TWindow* Palette(int openFlag) const = 0;
  // A house, province, message or profile palette made and shown.
  virtual void OpenPalette(int openFlag) = 0;
  // Deletes the command, house, province, message or profile palette while its open flag says it
  // exists, and forgets it.
  virtual void DestroyPalette(int openFlag) = 0;

  // ---- the message palette, while it is open
  virtual void ShowMessageLine(const char* speaker, const char* text, uint32_t colour) = 0;
  virtual void SetMessageClosable(bool closable) = 0;

  // ---- the house and province palettes (OpenFlag::House or Province), while open
  // Rebuilt from the world, keeping the figures the rules read back.
  virtual void RefreshInfoPalette(int openFlag) = 0;
  // The world shown as it stands, keeping nothing.
  virtual void RedrawInfoPalette(int openFlag) = 0;

  // ---- the profile palette, while it is open (ProfileKind and a castle or general)
  struct Profile {
    int kind;
    uint16_t index;
  };
  virtual Profile ShownProfile() const = 0;
  virtual void LoadProfile(int kind, uint16_t index) = 0;

  // ---- the command palette
  // Made with the tabs of the phase and shown.
  virtual void OpenCommandPalette(uint8_t phase) = 0;
  // Its buttons enabled afresh by their reason codes, while it is open.
  virtual void RefreshCommandButtons() = 0;

  // ---- the province map palette
  // Made on the focused province, marking the castles' information, and shown.
  virtual void OpenProvinceMap() = 0;
  // The focused province drawn afresh, while it is open.
  virtual void RefreshProvinceMap() = 0;

  // ---- the open command list
  // One tick of the auto-repeat of a press held on it.
  virtual void RepeatListPress() = 0;

  // ---- the national map (MapClickMode); without the map window, nothing and no province
  // The surface its provinces are drawn on; null without the map window.
  virtual MainDib* NationalMapSurface() const = 0;
  // The whole map painted again from its surface.
  virtual void RepaintNationalMap() = 0;
  // The province (0-67) under a point of the map, -1 on the sea.
  virtual int ProvinceAt(const TPoint& mapPoint) const = 0;
  virtual void SetMapClickModes(int left, int right) = 0;
  virtual void SetMapLeftClickMode(int left) = 0;

  // ---- the modal windows; the caller pauses the script around the first two
  // The confirmation dialog "確認" over the owner: true when the player chose the first button.
  virtual bool RunConfirm(TWindow* owner, const char* message, const char* first, const char* second) = 0;
  // An invisible pause of so many ticks of 100 ms, cut short by a click.
  virtual void RunWaitWindow(int32_t ticks) = 0;
  // One ending (EndingVariant) in the ending window.
  virtual void RunEnding(int variant) = 0;

  // ---- the event picture over the national map
  virtual void OpenEventPicture(int32_t picture) = 0;
  virtual void CloseEventPicture() = 0;
};
