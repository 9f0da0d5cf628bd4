// The interface pieces that float over the lodging's characters: the ring of a touch, the "+1" of a favour gain, the
// favour level while a favour gift is on offer, the heart that says a favour touch is waiting, and the squad number
// of a character whose kind stands in two squads. Each lives on the first interface root, is placed every frame over
// a named point of its character as the main camera sees it, and those that belong to the world keep their size
// relative to it as the player zooms. Beside them, the floating texts of a character (its short notes).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Camera;
class Label;
class LodgingCharacter;

// What every marker shares: its character, the camera it follows, and the zoom it was made at.
class LodgingMarker : public Component {
public:
    static void Describe(Binder<LodgingMarker>& b);

    void Start() override;
    void LateUpdate() override;

    void SetLodgingCharacter(Ref<LodgingCharacter> character);
    const Ref<LodgingCharacter>& Character() const { return _character; }

protected:
    virtual eCreatureSpecialPositionType PointType() const { return eCreatureSpecialPositionType::_bubble; }
    virtual bool ScalesWithCamera() const { return true; }
    virtual void OnCharacterSet() {}

    Ref<LodgingCharacter> _character;
    Ref<Object> _trans;
    float ori = 1;
    Ref<Camera> main;
};

// The ring of a touch: it plays once over the point where the touch landed, then goes.
class UILodgingTouch : public Component {
public:
    static constexpr std::string_view kTemplate = "UILodgingTouch";
    static void Describe(Binder<UILodgingTouch>& b);

    void OnEnable() override;
    void PhysicsUpdate() override;

    void SetTarget(Ref<Object> target);

private:
    void Follow();

    Ref<Object> _target;
    Ref<Camera> _cam;
    Ref<Object> trans;
};

// "+" and the favour gained, rising from the character's balloon point; its animation removes it.
class UILogdingAddFovor : public LodgingMarker {
public:
    static constexpr std::string_view kTemplate = "UILogdingAddFovor";
    static void Describe(Binder<UILogdingAddFovor>& b);

    Ref<Label> _lblFavorPoint;

    void SetLodgingCharacter(Ref<LodgingCharacter> character, uint32_t gain);
    void SelfDestory() { GetObject()->Destroy(); }

protected:
    bool ScalesWithCamera() const override { return false; }
};

// The character's favour level, or "MAX", while a favour gift is on offer.
class UILogdingfavor : public LodgingMarker {
public:
    static constexpr std::string_view kTemplate = "UILogdingfavor";
    static void Describe(Binder<UILogdingfavor>& b);

    Ref<Label> _lblFavorPoint;

protected:
    void OnCharacterSet() override;
};

// The heart over a character that may take a favour touch today.
class UILogdingfavorSelect : public LodgingMarker {
public:
    static constexpr std::string_view kTemplate = "UILogdingfavorSelect";
    static void Describe(Binder<UILogdingfavorSelect>& b);

    eCreatureSpecialPositionType _posType = eCreatureSpecialPositionType::_bubble;

protected:
    eCreatureSpecialPositionType PointType() const override { return _posType; }
};

// "Squad " and the number, over a character whose kind stands in another squad too.
class UILogdingOverlap : public LodgingMarker {
public:
    static constexpr std::string_view kTemplate = "UILogdingOverlap";
    static void Describe(Binder<UILogdingOverlap>& b);

    Ref<Label> _lblSquadNumber;

protected:
    void OnCharacterSet() override;
};

// Short notes over a character that rise and fade; past the limit a new note takes the place of the oldest.
class FloatingTextDisplay : public LodgingMarker {
public:
    static constexpr std::string_view kTemplate = "FloatingTextDisplay";
    static constexpr float kRise = 60;
    static void Describe(Binder<FloatingTextDisplay>& b);

    // The labels that notes are written on, hidden while free.
    std::vector<Ref<Label>> _lblNotes;
    size_t EntryLimit = 2;

    void Update() override;

    void Show(const std::string& text, Color color, float seconds);
    size_t Count() const { return _notes.size(); }

protected:
    bool ScalesWithCamera() const override { return false; }

private:
    struct Note {
        Ref<Label> label;
        float age = 0;
        float seconds = 1;
    };
    std::deque<Note> _notes;
};

}  // namespace corvane
