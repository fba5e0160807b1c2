#pragma once

// All pointer hooks a component may implement.
#include "platform/input/begin_drag_handler.h"
#include "platform/input/drag_handler.h"
#include "platform/input/drop_handler.h"
#include "platform/input/end_drag_handler.h"
#include "platform/input/pointer_click_handler.h"
#include "platform/input/pointer_down_handler.h"
#include "platform/input/pointer_up_handler.h"
