#pragma once

// The trigger hooks a component may implement.
#include "platform/physics/trigger_enter_2d_handler.h"
#include "platform/physics/trigger_exit_2d_handler.h"
