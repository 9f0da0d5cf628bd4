// The rows of stories, conversations and the tutorial.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// A cutscene: a conversation and its music.
struct Table_CutScene {
    std::string Key;
    // Names a group and not a single step: the steps of the conversation are the rows that carry
    // this text in Dialog_Group.
    std::string FileName;  // its Dialog_Group
    std::string BGMFileName;
    FIELDS(Key, FileName, BGMFileName)
};

// One step of a conversation, with an actor on the left, on the right and in the centre.
struct Table_DialogScript {
    std::string Key;
    // Shared by the steps of one conversation; Key tells the steps apart.
    std::string Dialog_Group;
    std::string BG_Name;
    std::string BG_Description;
    std::string BG_ImageName;
    int32_t Dialog_Speaker = 0;  // DIALOG_SPEAKER
    // Six columns describe the actor on the left, and the same six follow for R and C. The
    // seventh, Char_OffEffect, stands apart below the selection columns, so a change to what an
    // actor carries touches two places for each side.
    std::string Char_ImageName_L;
    std::string Char_Name_L;
    int32_t Char_AppearEffect_L = 0;  // APPEAR_EFFECT
    std::string Char_ImageVarName_L;
    std::string Char_AnimationAdd_L;
    int32_t Char_SCGActivation_L = 0;  // SCG_ACTIVATION
    std::string Char_ImageName_R;
    std::string Char_Name_R;
    int32_t Char_AppearEffect_R = 0;  // APPEAR_EFFECT
    std::string Char_ImageVarName_R;
    std::string Char_AnimationAdd_R;
    int32_t Char_SCGActivation_R = 0;  // SCG_ACTIVATION
    std::string Char_ImageName_C;
    std::string Char_Name_C;
    int32_t Char_AppearEffect_C = 0;  // APPEAR_EFFECT
    std::string Char_ImageVarName_C;
    std::string Char_AnimationAdd_C;
    int32_t Char_SCGActivation_C = 0;  // SCG_ACTIVATION
    std::string Add_ImageName;
    int32_t Add_AppearEffect = 0;  // APPEAR_EFFECT
    int32_t Add_OffEffect = 0;     // OFF_EFFECT
    // With the nickname Rin, "Welcome, {0}" is shown as "Welcome, Rin". The placeholder has to
    // survive any edit or translation of the text.
    std::string Script;            // {0} is the nickname
    // The three selection lists belong together by position: the choice, the step it leads to and
    // its condition. They are stored with separate counts that loading does not compare. The two
    // condition values are single columns rather than a list, so they do not grow with the
    // choices.
    std::vector<std::string> SelectionIndex;
    std::vector<std::string> SelectionIndex_Next;
    std::vector<std::string> SelectionIndex_Cond;
    int32_t SelectionIndex_CondValue1 = 0;
    int32_t SelectionIndex_CondValue2 = 0;
    int32_t Char_OffEffect_L = 0;  // OFF_EFFECT
    int32_t Char_OffEffect_R = 0;  // OFF_EFFECT
    int32_t Char_OffEffect_C = 0;  // OFF_EFFECT
    int32_t Screen_Effect = 0;     // SCREEN_EFFECT
    std::string Add_Effect;
    // Loading builds each row from its own bytes and does not follow this link, so a step may name
    // one stored further down. The order of a conversation comes from these links and not from the
    // order of the rows.
    std::string NextDialogScript;  // empty ends the conversation
    std::string Dialog_Reward;
    FIELDS(Key, Dialog_Group, BG_Name, BG_Description, BG_ImageName, Dialog_Speaker, Char_ImageName_L, Char_Name_L,
           Char_AppearEffect_L, Char_ImageVarName_L, Char_AnimationAdd_L, Char_SCGActivation_L, Char_ImageName_R,
           Char_Name_R, Char_AppearEffect_R, Char_ImageVarName_R, Char_AnimationAdd_R, Char_SCGActivation_R,
           Char_ImageName_C, Char_Name_C, Char_AppearEffect_C, Char_ImageVarName_C, Char_AnimationAdd_C,
           Char_SCGActivation_C, Add_ImageName, Add_AppearEffect, Add_OffEffect, Script, SelectionIndex,
           SelectionIndex_Next, SelectionIndex_Cond, SelectionIndex_CondValue1, SelectionIndex_CondValue2,
           Char_OffEffect_L, Char_OffEffect_R, Char_OffEffect_C, Screen_Effect, Add_Effect, NextDialogScript,
           Dialog_Reward)
};

// One step of a tutorial conversation.
struct Table_TutorialDialog : Table_DialogScript {
    int32_t Dialog_CutCondition = 0;
    // Adds an action to the selection lists of the base, again by position: entry i goes with
    // choice i. Unlike those lists it holds numbers, four bytes each in the store.
    std::vector<int32_t> SelectionIndex_EndAction;  // DIALOG_END_ACTION
    int32_t TalkAction = 0;                         // DIALOG_TALK_ACTION
    int32_t GuideUi_Index = 0;
    // Repeats the forty columns of the base and then adds its own four, because the list made here
    // hides the base's list and does not extend it. A column added to Table_DialogScript must be
    // added here too, or tutorial rows would neither store nor load it.
    FIELDS(Key, Dialog_Group, BG_Name, BG_Description, BG_ImageName, Dialog_Speaker, Char_ImageName_L, Char_Name_L,
           Char_AppearEffect_L, Char_ImageVarName_L, Char_AnimationAdd_L, Char_SCGActivation_L, Char_ImageName_R,
           Char_Name_R, Char_AppearEffect_R, Char_ImageVarName_R, Char_AnimationAdd_R, Char_SCGActivation_R,
           Char_ImageName_C, Char_Name_C, Char_AppearEffect_C, Char_ImageVarName_C, Char_AnimationAdd_C,
           Char_SCGActivation_C, Add_ImageName, Add_AppearEffect, Add_OffEffect, Script, SelectionIndex,
           SelectionIndex_Next, SelectionIndex_Cond, SelectionIndex_CondValue1, SelectionIndex_CondValue2,
           Char_OffEffect_L, Char_OffEffect_R, Char_OffEffect_C, Screen_Effect, Add_Effect, NextDialogScript,
           Dialog_Reward, Dialog_CutCondition, SelectionIndex_EndAction, TalkAction, GuideUi_Index)
};

// One of the three conditions under which a story starts.
struct StoryStartCondition {
    // Compare with __MAX__ and not with zero to find an unused slot; the default here is not that
    // mark.
    int32_t Type = 0;  // DLG_START_TRIGGER_TYPE; __MAX__ for an unused slot
    // The three views own no text, so a condition must not be kept longer than the story it came
    // from.
    std::string_view Value;
    std::string_view ValueSub;
    std::string_view Text;
};

// A character's story, one step of a numbered story file.
struct Table_PCStory {
    std::string Key;
    int32_t StoryNo = 0;
    // AddStory groups by this number and not by StoryFileNo. If the stored rows carry 3, 7, 3, the
    // client table gets file 3 with the first and third story, then file 7 with the second.
    int32_t StoryFileCategoryNo = 0;  // the file
    int32_t StoryFileNo = 0;
    std::string DialogPCKeyString;
    std::string StartStoryDialog;
    std::string EndStoryDialog;
    std::string DgStageOpen;
    // Each of the three start slots takes four columns with the same digit, which
    // StartConditions() offers as one array, so callers need not spell out the digits.
    int32_t DgStartTriggerType1 = 0;
    std::string DgStartTriggerValue1;
    std::string DgStartTriggerValueSub1;
    std::string DgStartTriggerString1;
    int32_t DgStartTriggerType2 = 0;
    std::string DgStartTriggerValue2;
    std::string DgStartTriggerValueSub2;
    std::string DgStartTriggerString2;
    int32_t DgStartTriggerType3 = 0;
    std::string DgStartTriggerValue3;
    std::string DgStartTriggerValueSub3;
    std::string DgStartTriggerString3;
    // The end has a single trigger, without the sub value and the text that a start slot has.
    int32_t DgEndTriggerType = 0;  // DLG_END_TRIGGER_TYPE
    std::string DgEndTriggerValue;
    int32_t DgTriggerHide = 0;
    std::string StoryFileName;
    std::string StoryFileDesc;
    std::string StoryFileCharIcon;
    int32_t StoryFileLinePos = 0;
    // A layout that counts from zero has to subtract one: row 3 is index 2.
    int32_t StoryFileRowPos = 0;  // from 1
    // A list, so one story can lead on to several and the file can branch.
    std::vector<std::string> StoryFile_Next;
    std::string StoryName;
    std::string StoryDesc;
    FIELDS(Key, StoryNo, StoryFileCategoryNo, StoryFileNo, DialogPCKeyString, StartStoryDialog, EndStoryDialog,
           DgStageOpen, DgStartTriggerType1, DgStartTriggerValue1, DgStartTriggerValueSub1, DgStartTriggerString1,
           DgStartTriggerType2, DgStartTriggerValue2, DgStartTriggerValueSub2, DgStartTriggerString2,
           DgStartTriggerType3, DgStartTriggerValue3, DgStartTriggerValueSub3, DgStartTriggerString3, DgEndTriggerType,
           DgEndTriggerValue, DgTriggerHide, StoryFileName, StoryFileDesc, StoryFileCharIcon, StoryFileLinePos,
           StoryFileRowPos, StoryFile_Next, StoryName, StoryDesc)

    std::array<StoryStartCondition, 3> StartConditions() const;
};

// A step of the tutorial.
struct Table_Tutorial {
    std::string Key;
    // Saved progress refers to this number and not to Key, so renumbering the steps would make
    // existing progress point to another step.
    int32_t Index = 0;         // what the progress holds
    // Since 2000 is the end mark, a step with that Index could not be reached from another step.
    int32_t NextIndex = 0;     // 2000 ends the tutorial
    int32_t Start_Type = 0;    // TUTORIAL_START_TYPE
    int32_t Guide_Type = 0;    // TUTORIAL_GUIDE_TYPE
    int32_t Start_Action = 0;  // TUTORIAL_START_ACTION
    int32_t End_Action = 0;    // TUTORIAL_END_ACTION
    std::string Stage_Key;
    // A whole conversation, as with the FileName of a cutscene, and not one of its steps.
    std::string Dialog_Group_Key;
    std::string GuideUi_Dialog;
    int32_t FullTouch = 0;
    int32_t GuideUi_Index = 0;
    std::string GuideUi_PC_Key;
    FIELDS(Key, Index, NextIndex, Start_Type, Guide_Type, Start_Action, End_Action, Stage_Key, Dialog_Group_Key,
           GuideUi_Dialog, FullTouch, GuideUi_Index, GuideUi_PC_Key)
};

}  // namespace corvane
