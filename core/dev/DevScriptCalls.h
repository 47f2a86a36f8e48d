#pragma once
// Steps a developer build's script can run by name ("at T call NAME"), for whole-program tests of
// what a finger cannot do in time: fell the opponent's castle, bring the battle clock near time up, or write the match's outcome into
// the match summary before the run ends.
#include <string>

class DevScriptCalls {
public:
    // Runs the step of that name; false and why when there is none or it could not run.
    static bool run(const std::string& name, std::string& why);
};
