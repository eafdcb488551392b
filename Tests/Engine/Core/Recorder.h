/*
 * A component that writes the hooks it receives into a journal owned by the test. Several
 * recorders can share one journal, which then shows the order of hooks across objects.
 */
#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace Testing {

// Appends "<name>.<Hook>" to a shared journal for every hook the engine calls.
class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : journal(&log), tag(std::move(name)) {}

    // Hooks matching the filter are not recorded.
    std::string ignored = "OnPhysicsStep";

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnAfterFrame() override { Note("OnAfterFrame"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }
    void OnQuit() override { Note("OnQuit"); }

private:
    // Compares the whole hook text, so a pause is filtered only by "OnPause(true)" or
    // "OnPause(false)".
    void Note(const std::string& hook) {
        if (hook != ignored)
            journal->push_back(tag + "." + hook);
    }

    // Not owned: the vector must outlive the component, including its last OnDestroy.
    std::vector<std::string>* journal;
    std::string tag;
};

}  // namespace Testing
