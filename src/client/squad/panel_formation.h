// The older squad editor: the current squad's 3 by 3 grid of member icons, where a member is chosen by a tap or a
// drag, armed to move to a free cell or swap with another member, and shown with its grade, name, five attributes,
// two active skills with their reach across the dummies' columns and their 3 by 3 area, and its figure acting the
// chosen skill against a practice dummy. Its scene, "Scene_Formation", is reached by no screen, only by name.
#pragma once

#include <cstdint>
#include <vector>

#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class FormationCharacter;
class Image;
class Label;
class Picture;
struct ClientPcInfo;
struct Table_PC;

class Panel_Formation : public Panel_Base {
public:
    static void Describe(Binder<Panel_Formation>& b);

    std::vector<Ref<Object>> _goSkillColRange;
    std::vector<Ref<Object>> _goSkill1SplashRange, _goSkill2SplashRange;
    Ref<Picture> _texBG;
    Ref<Label> _lblName;
    Ref<Image> _sprGrade;
    Ref<Label> _lblSkill1Name, _lblSkill2Name;
    Ref<Label> _lblPcAttack, _lblPcDef, _lblPcHP, _lblPcHitRate, _lblAvoidRate;
    std::vector<Ref<Image>> _texPcIcon;
    std::vector<Ref<Image>> _sprPcSlot;
    Ref<Object> _transPCSelect, _transSkillSelect;
    Ref<Object> _btnSkill1, _btnSkill2;
    Ref<Image> _texSkill1Icon, _texSkill2Icon;
    Ref<Label> _lblSuqadNumber;
    Ref<Object> _goRangeOut, _goRangeBuff;
    Color _slotMoveColor = Color::FromBytes(127, 227, 255, 160);

    void Start() override;
    void OnDestroy() override;

    // The world object under which the member's figure and the dummy stand; makes the dummy.
    void SetModelParent(const Ref<Object>& root);

    void OnBtnConfirm();
    void OnBtnPcInfo();
    void OnBtnPcChange();
    void OnBtnSkill1();
    void OnBtnSkill2();
    void OnBtnSupport();
    void OnBtnModelClick();
    void OnBtnPCSlot(int cell);
    void OnBtnPC(int cell);
    void OnBtnPCDragStart(int cell);

    void packetHandlerSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply);

    uint64_t ArmedPcId() const { return _SelectPCID; }
    bool SendsOnNextTap() const { return !bSendPacketGridChange; }
    int SkillIndex() const { return _SelectSkillIndex; }

private:
    void Notifiy();
    void InitPcInfo();
    void OnPcClick(uint64_t pcId, int cell);
    void UpdateDistView(int skill);
    void ChooseSkill(int skill);
    void SetSlotColors(Color color);
    void SendMove(uint64_t pcId, int cell);
    uint64_t PcIdAt(int cell) const;
    Routine coAni(int skill);

    Ref<Object> _goSpriteModel;
    Ref<FormationCharacter> _character;
    Ref<FormationCharacter> _targetLobby;
    bool _changeSquad = false;
    Shared<Table_PC> _SelectPCTable;
    Shared<ClientPcInfo> _SelectPCInfo;
    uint64_t _SelectPCID = 0;
    uint8_t _SelectSlot = 0;
    int _SelectSkillIndex = 0;
    std::vector<Common::SkillSplashRange> _skill1SpashRange, _skill2SpashRange;
    bool bSendPacketGridChange = false;
};

// The columns of the dummies that a skill of `distance` reaches from cell `cell` (0 to 8; -1 for a member not in
// the squad), counted from the squad's front: the back columns lose two and one.
int FormationReach(int distance, int cell);

}  // namespace corvane
