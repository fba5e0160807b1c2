/*
 * Passes a chosen flow on to the shared GameManager, logging an error and doing nothing if either
 * one is missing.
 */
#include "flow/card_handler.h"

#include "flow/game_manager.h"

namespace talvo {

void CardHandler::SetScriptableFlow(const ScriptableFlow* scriptable) {
    if (!scriptable) {
        LogError("CardHandler missing ScriptableFlow");
        return;
    }
    if (!GameManager::instance) {
        LogError("CardHandler found no GameManager");
        return;
    }
    GameManager::instance->SetupSelectedFlow(scriptable);
}

}  // namespace talvo
