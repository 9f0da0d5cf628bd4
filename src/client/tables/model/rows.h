// Every kind of table row. For source files only: headers take rows_fwd.h.
#pragma once

#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
