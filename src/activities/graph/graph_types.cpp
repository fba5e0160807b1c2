#include "activities/graph/graph_types.h"

#include "activities/game_registries.h"
#include "activities/graph/coordinate_ui_manager.h"
#include "activities/graph/draw_graph.h"
#include "activities/graph/graph.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/graph_snap_point.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "activities/kit/welcome_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"
#include "platform/gfx/line_renderer.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

// The strings are independent of the C++ names: renaming a class leaves its string unchanged,
// while editing a string changes the name the registry receives. A new component of this family
// needs its own line here.
void RegisterGraphTypes(TypeRegistry& types) {
    types.Register<TabsAndGraphsGM>("TabsAndGraphsGM");
    types.Register<GraphInputHandler>("GraphInputHandler");
    types.Register<GraphManager>("GraphManager");
    types.Register<DrawGraph>("DrawGraph");
    types.Register<CoordinateUIManager>("CoordinateUIManager");
    types.Register<GraphCoordinatesUI>("GraphCoordinatesUI");
    types.Register<GraphSnapPoint>("GraphSnapPoint");
}

void RegisterGraph(const GameRegistries& game) {
    if (game.records) RegisterGraphRecords(*game.records);
    if (game.types) RegisterGraphTypes(*game.types);
}

}  // namespace talvo
