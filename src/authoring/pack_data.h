#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "authoring/asset_store.h"
#include "authoring/content_store.h"
#include "authoring/json_text.h"
#include "authoring/sprite_settings.h"
#include "platform/core/record.h"

namespace talvo {

class RecordRegistry;

/// One scene or template file.
struct PackDocument {
    std::string file;                            // pack-relative, "scenes/StartScreen.json"
    std::shared_ptr<const nlohmann::json> json;  // null until first built, in a pack read on demand
};

/// What a loaded pack holds, shared by the store and its builders (authoring internals).
struct PackData {
    explicit PackData(const RecordRegistry& r) : records(r) {}

    const RecordRegistry& records;
    std::filesystem::path root;
    PackInfo info;
    SpriteSettings spriteSettings;
    std::unique_ptr<AssetStore> assets;
    std::vector<std::unique_ptr<Record>> owned;
    std::unordered_map<std::string, Record*> byId;
    std::unordered_map<const Record*, std::string> fileOf;
    std::map<std::string, PackDocument> scenes;     // by scene name
    std::map<std::string, PackDocument> templates;  // by resource path
    std::set<std::string>
        unreadableScenes;  // named by their file, so the build list doesn't repeat the fault
    // Template folders (or files) that could not be read, as resource path prefixes: named once,
    // not again by each scene that uses a template in them.
    std::vector<std::string> unreadableTemplates;
    std::vector<std::string> fonts;
    // The nodes every template a world keeps may hold together: far beyond the demo's few hundred,
    // so a thousand templates of a huge one each are refused, not kept.
    static constexpr std::size_t kMaxKeptTemplateNodes = 50'000;
    std::size_t keptTemplateNodes = 0;
    std::set<std::string> refusedTemplates;     // past the budget: told once, never built again
    JsonBudget jsonBudget;                      // the values the pack's files may still hold
    std::set<std::string> templatesInProgress;  // guards against a template that holds itself
    /// In a pack read on demand: reads the record with an id not read yet (null if none has it).
    std::function<const Record*(const std::string& id)> fetchRecord;

    const Record* FindRecord(const std::string& id) const {
        auto it = byId.find(id);
        if (it != byId.end()) return it->second;
        return fetchRecord ? fetchRecord(id) : nullptr;
    }
    std::string FileOf(const Record* record) const {
        auto it = fileOf.find(record);
        return it == fileOf.end() ? std::string("(code)") : it->second;
    }
};

}  // namespace talvo
