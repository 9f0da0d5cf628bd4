// Every record that the world server sends. Prefer the header of one topic, or records_fwd.h.
//
// Member names are the JSON keys, misspellings included, and their order is the binary order. A reply (...Result)
// begins with ErrorCode, 0 for success, and ends with Sequence. A nested record is absent only when the reply said
// null.
#pragma once

#include "client/webapi/model/account_records.h"
#include "client/webapi/model/character_records.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/item_records.h"
#include "client/webapi/model/mail_records.h"
#include "client/webapi/model/making_records.h"
#include "client/webapi/model/quest_records.h"
#include "client/webapi/model/repair_records.h"
#include "client/webapi/model/research_records.h"
#include "client/webapi/model/reward_records.h"
#include "client/webapi/model/shop_records.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/model/stage_records.h"
