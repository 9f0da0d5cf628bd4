// Every request record of the world server. Member names are the JSON keys, misspellings included.
//
// A paged list sends IsFirst (1 for the first page), a Last... cursor (the id of the last entry held, else 0) and
// Offset, which is the page size.
#pragma once

#include "client/webapi/model/account_requests.h"
#include "client/webapi/model/character_requests.h"
#include "client/webapi/model/item_requests.h"
#include "client/webapi/model/quest_requests.h"
#include "client/webapi/model/shop_requests.h"
#include "client/webapi/model/social_requests.h"
#include "client/webapi/model/stage_requests.h"
#include "client/webapi/model/workbench_requests.h"
