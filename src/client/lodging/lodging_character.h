// One crew member walking about a lodging room: the model of its current skin, a small behaviour tree that wanders
// the room's navigation map and now and then cheers, and what the character shows of the world server's answers to a
// favour touch, a gift and a skin change. The scene makes it on an empty object and hands it its record and its map;
// the model, its touch component and its markers follow on its first frames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/battle/creatures/behaviour_leaves.h"
#include "client/battle/creatures/creature_types.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class BoxCollider;
class BoxCollider2D;
class Collider;
class CreatureSpecialPosition;
class FaceTravel;
class FloatingTextDisplay;
class Highlighter;
class LodgingCharacterPick;
class NavAgent;
class NavMap;
class SortingGroup;
class UILogdingfavorSelect;
class UILogdingOverlap;
struct ClientPcInfo;
struct ItemInfo;
struct Table_PC;
struct Table_PCStory;

enum class COLLSIONDIR : int32_t { DIR_NONE, DIR_LEFT, DIR_RIGHT };

class LodgingCharacter : public Component, public WalkingOwner {
public:
    static void Describe(Binder<LodgingCharacter>& b);

    static constexpr std::string_view kObstacleTag = "NavObstacle";
    // Drawing order of the figure, and while the gift highlight is on.
    static constexpr int kSortingOrder = 5, kBlinkSortingOrder = 10;
    // The walking bar that meets obstacles is this thin, at the feet.
    static constexpr float kFootBarHeight = 0.1f;
    // The models are drawn to stand three to a row of the battle's grid; in the lodging's rooms a crew member stands
    // this many times as tall, a head or two above the tables and as long as a bunk.
    static constexpr float kModelSize = 2.2f;

    bool IsModelLoad = false;
    COLLSIONDIR IsCollsionDir = COLLSIONDIR::DIR_NONE;
    // Tap priority of the touch component: -1 for squad members, 1 for the captain, whom the room behind yields to.
    int Depth = -1;
    Shared<Table_PC> TablePC;
    // The gift on offer when the model arrives: its touch component joins gift mode at once.
    Shared<ItemInfo> ItemGift;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void SetClientPc(Shared<ClientPcInfo> pc) { _clientPcInfo = std::move(pc); }
    const Shared<ClientPcInfo>& GetClient() const { return _clientPcInfo; }
    void SetNavMap(const Ref<NavMap>& map);
    Vec3 FirstPos() const { return _myFirstPos; }
    const Ref<Object>& Trans() const { return _trans; }
    const Ref<FloatingTextDisplay>& FloatingText() const { return _floatingText; }
    const Ref<LodgingCharacterPick>& CharacterPick() const { return _characterPick; }
    Vec3 TargetPos() const { return _targetPos; }
    // The box that a tap on the figure hits, in the world; none before the model has come.
    std::optional<Bounds> BodyBounds() const;

    // The walker's side of the behaviour tree.
    Ref<CreatureAnimator> Animator() const override { return _animator; }
    bool IsAction() const override;
    bool IsMove() const override;
    bool Move(Vec3 offset) override;
    // Steers one unit along the angle, counted counter-clockwise from the +x axis in degrees.
    void SetDirection(float angle);

    // A plain touch: the joystick takes this character, or its first unread story plays.
    void OnBtnClickStory();
    void SetPcStory(std::vector<Shared<Table_PCStory>> stories) { _listGetPcStory = std::move(stories); }
    // Forgets the stories of those numbers; true when none is left.
    bool IsDelete(const std::vector<int32_t>& storyNumbers);
    // The gift highlight: an outline flashing blue and cyan, the figure drawn in front.
    void OnBlink(bool on);
    bool IsBlinking() const { return _blink; }
    Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType type) const;
    Vec3 GetSpecialPos(eCreatureSpecialPositionType type) const;
    // Removes the favour-available marker and the squad marker.
    void DestroyUi();
    const Ref<UILogdingfavorSelect>& FavorSelect() const { return _favorSelect; }
    const Ref<UILogdingOverlap>& Overlap() const { return _overLap; }
    // The touch asked the world server for a favour touch; its answer is shown once, however often it comes.
    void ExpectFavourReply() { _favourTouchPending = true; }
    bool IsFavourReplyPending() const { return _favourTouchPending; }

    void CreateAction();
    NodePtr CreateBehaviourTree() const;

private:
    Routine CoStart();
    Routine CoLoadModel();
    Routine CoAction();
    Routine RefreshSkin();
    void FitModel();
    void ShowFavorSelect();
    void MakeFloatingText();
    void ShowFavourGain(uint32_t gain);
    void OnNavigationStarted();
    void OnNavigationStopped();
    void OnTriggerEnter2D(Ref<Collider> other);
    bool IsRobot() const;
    bool MoveNave(Vec3 destination);

    void HandlePakcetGiveFavorpoint(W2C_GIVE_FAVORPOINT& reply);
    void HandlePakcetGift(W2C_GIFT& reply);
    void HandlePakcetSetSkin(W2C_SET_SKIN& reply);

    Bounds bound;
    Ref<BoxCollider2D> _collier2D;
    Ref<BoxCollider> _colliderPick;
    Shared<ClientPcInfo> _clientPcInfo;
    Ref<CreatureAnimator> _animator;
    Ref<CreatureSpecialPosition> SpecialPosition;
    Ref<LodgingCharacterPick> _characterPick;
    Ref<Object> _model;
    Vec3 _myStartPos{0};
    Vec3 _myFirstPos{0};
    Vec3 _targetPos{0};
    Ref<Object> _trans;
    std::vector<Shared<Table_PCStory>> _listGetPcStory;
    bool _joypadMove = false;
    float _moveAngle = 0;
    Ref<NavAgent> _naveAgent;
    Ref<FaceTravel> _goDir;
    Ref<FloatingTextDisplay> _floatingText;
    bool _blink = false;
    Ref<UILogdingfavorSelect> _favorSelect;
    Ref<UILogdingOverlap> _overLap;
    Ref<SortingGroup> _sGroup;
    NodePtr _bt;
    // The skin key that the last skin reply applied; none before the first.
    std::optional<std::string> _setSkinKey;
    bool _favourTouchPending = false;
};

}  // namespace corvane
