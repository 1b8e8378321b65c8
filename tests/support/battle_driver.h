#pragma once
// Plays the player's side of his battles through the battle window, as a player would, by a
// policy: the sortie question, the formation (横陣) and the deployment by clicks, each half-round one
// 攻撃 with a target click (the whole line's 前進 when no enemy is in reach) and 命令終了 by a right
// click, or 全軍退却; in the siege the retreat marks, the method of each round, the assault picks on
// the siege view by clicks, the talks and the surrender. Notices and waits run out, or are cut short
// by a click. It counts what it answered, for the tests' checks.
//
// Hand every modal run to Answer first; it answers only the battle's own windows.

#include <cstdint>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "platform/event_loop.h"
#include "platform/window.h"

struct BattlePolicy {
  bool sortie = true;             // dialog 9 in ask mode: はい (come out) or いいえ
  bool retreatFromField = false;  // the player's half-round: 全軍退却 in place of orders
  std::vector<int> retreatCorps;  // dialog 16: the defending corps groups marked to retreat
  // Dialog 17: the method of each round in turn, the last one repeated; a method that is off gives
  // the first one on (強襲, 包囲, 内応), else 退却 / 確認.
  std::vector<uint8_t> siegeMethods = {SiegeAssault, SiegeEncircle};
  bool takeSurrendered = true;  // dialog 11: 家臣にする or 追放する
  bool acceptTalks = true;      // the talks' question: 応じる / する, or 拒否する / しない
  bool clickNotices = false;    // notices and waits end by a click, not their countdown
  bool giveOrders = true;       // false: the test gives the field orders itself meanwhile
};

class BattleDriver : public TWindow {
 public:
  explicit BattleDriver(BattlePolicy policy = {});
  // Answers the run when it is one of the battle's windows; false leaves it to the caller.
  bool Answer(ModalRun& run);
  // Gives the field orders and the assault picks while the battle waits on them, and watches the
  // frame.
  void EvTimer(unsigned timerId) override;

  BattlePolicy policy;

  // The field.
  int formations = 0;     // formation palettes answered
  int deployments = 0;    // deployment palettes answered
  int halfRounds = 0;     // half-rounds of orders given
  int attacks = 0;        // 攻撃 given with a target click
  int forwards = 0;       // 前進 given
  int fieldRetreats = 0;  // 全軍退却 confirmed
  int sharedColumns = 0;  // half-rounds that found two of the computer's units in one column
  // The steps' dialogs.
  int sortieAsks = 0;       // dialog 9 in ask mode
  int sortieConfirms = 0;   // dialog 9 in confirm mode (no troops to come out)
  int withdrawNotices = 0;  // dialog 10
  int retreatDialogs = 0;   // dialog 16
  int surrenders = 0;       // dialog 11
  int talks = 0;            // the talks' question
  // Dialog 17: BattleWork.round when each was opened, and the method chosen.
  std::vector<int> methodRounds;
  std::vector<int> methods;
  // Each assault: the picks the siege asked for (BattleWork.assaultCount) and the picks taken.
  struct Assault {
    int asked = -1;
    int picks = 0;
  };
  std::vector<Assault> assaults;
  // Notices and waits, each with whether the battle's frame had been shown when it opened (the
  // frame's own show state: the offscreen test screen shows no window).
  struct Notice {
    std::string text;  // empty for a wait
    uint32_t step;     // the battle row that ran last
    bool frameShown;
    std::string messageLine;  // the main message line meanwhile
  };
  std::vector<Notice> notices;
  int waits = 0;

  // The frame as the driver's ticks saw it, one entry each time the row or the frame changed.
  struct FrameLook {
    uint32_t step;  // the battle row that ran last
    bool shown;
    TRect window;
    TRect client;
  };
  std::vector<FrameLook> frames;

 private:
  bool AnswerField(ModalRun& run);
  bool AnswerSteps(ModalRun& run);
  bool AnswerNotice(ModalRun& run);
  void GiveOrders();
  void PickAssaultCorps();
  void WatchFrame();

  bool busy_ = false;
  int wanted_ = -1;          // the command the next unit window gets
  bool retreating_ = false;  // the next army orders window gets 全軍退却
};
