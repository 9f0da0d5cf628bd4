// The small menu over a member tapped on the formation stage: move it, take it out, put another in its place, open
// its details, and for a destroyed member send it to repair, collect the repair or finish it at once; when two
// members lie under the touch it also lets the player choose which one was meant. It answers its pick once, through
// a callback, and closes; only the replacement it opens itself, the character picker.
#pragma once

#include <cstdint>
#include <vector>

#include "client/app/object_picker.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class FormationCharacter;
class FormationCharacterPick;
class Image;
class Label;
struct PCRestoreSlotInfo;

enum class SQUADINFOMENU : uint8_t {
    SQUADPC_REMOVE = 0,
    SQUADPC_POSMOVE = 1,
    SQUADPC_SELECT1 = 2,
    SQUADPC_SELECT2 = 3,
    SQUADPC_RECOVERY = 4,
    SQUADPC_RECOVERYFINISH = 5,
    SQUADPC_RECOVERYFINISHITEM = 6,
    SQUADPC_DETAILINFO = 7,
};

class UISquadInfoCreatureSelect : public Component {
public:
    static void Describe(Binder<UISquadInfoCreatureSelect>& b);

    // The menu's entries, in the template, by these values.
    enum class SQUADINFOSELECT : int32_t {
        POS = 0,
        CHANGE = 1,
        RECOVERY = 2,
        RECOVERYFINISH = 3,
        RECOVERYFINISHITEM = 4,
        REMOVE = 5
    };

    std::vector<Ref<Object>> _goMenu;
    Ref<Object> _goBotUser;
    std::vector<Ref<Image>> _sprPcIcon;
    std::vector<Ref<Label>> _lblPcName;
    // Interface units above the member's feet, for members of the first, second and third grid row.
    float _topLinePosY = 90, _midLinePosY = 90, _botLinePosY = 110;

    void Start() override;
    void OnDestroy() override;

    void SetCreatureSelect(Ref<FormationCharacter> creature, const std::vector<Ref<PickableObject>>& picks,
                           Callback<void(int)> callback);
    void SetCreatureSelect(Ref<FormationCharacter> creature);
    const Ref<FormationCharacter>& creature() const { return _creature; }
    const Shared<PCRestoreSlotInfo>& GetRestoreSlot() const { return _pcRestoreSlotInfo; }
    Ref<FormationCharacterPick> GeFormationCharacter(int index) const;
    Vec3 GetEditPos() const;
    void ChangePos();

    void OnBtnSquadRemove();
    void OnBtnMoveSquadPos();
    void OnBtnSquadPcSelect1();
    void OnBtnSquadPcSelect2();
    void OnBtnSquadPcRecovery();
    void OnBtnSquadPcRecoveryFinish();
    void OnBtnSquadPcRecoveryFinishItem();
    void OnBtnCharDetail();
    void OnBtnSquadChange();

private:
    void Answer(SQUADINFOMENU choice, bool blockedInTutorial);
    Routine CloseCheck();

    Ref<FormationCharacter> _creature;
    Shared<PCRestoreSlotInfo> _pcRestoreSlotInfo;
    Callback<void(int)> callbackOK;
    std::vector<Ref<FormationCharacterPick>> _listPick;
    bool _touchBegin = false;
};

}  // namespace corvane
