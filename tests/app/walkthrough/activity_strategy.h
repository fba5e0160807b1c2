#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talvo {

class Learner;
class World;

/// One appearance of an activity scene in a flow of the demo pack, with the lesson design the
/// pack's records were made from.
struct Appearance {
    std::string flowId;    // "flows/..."
    std::size_t position;  // in the flow's scene list
    std::string scene;
    const nlohmann::json& design;
};

/// How the walkthrough's learner plays one family of activities. Each family adds its own in
/// tests/app/walkthrough/<family>_strategy.cpp and registers it with a static
/// `ActivityStrategies::Registration`; the walkthrough asks the registry which one plays.
class ActivityStrategy {
  public:
    virtual ~ActivityStrategy() = default;
    /// Whether the activity in play (the scene has started) is one this strategy plays.
    virtual bool Plays(World& world, const std::string& scene) const = 0;
    /// Plays it from the welcome panel until the learner has left the scene (through the end
    /// panel, or the way the activity ends). Returns "" or what went wrong; may also EXPECT.
    virtual std::string Play(Learner& learner, const Appearance& appearance) const = 0;
};

class ActivityStrategies {
  public:
    /// The first registered strategy that plays the activity in play, or null.
    static const ActivityStrategy* For(World& world, const std::string& scene);

    /// `static ActivityStrategies::Registration reg{std::make_unique<MyStrategy>()};`
    struct Registration {
        explicit Registration(std::unique_ptr<ActivityStrategy> strategy);
    };

  private:
    static std::vector<std::unique_ptr<ActivityStrategy>>& All();
};

}  // namespace talvo
