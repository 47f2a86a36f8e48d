/*
 * Answers sign-in requests without an account service: the desktop class reports a fault, and the
 * scripted one turns the next queued word into a result.
 */
#include "platform/services/SignIn.h"

#include <thread>

namespace engine {

void DesktopSignIn::signIn(Done done) {
    SignInResult r;
    r.outcome = SignInOutcome::FaultedAtToken;
    r.message = "Google sign-in is not available on desktop";
    if (done) done(r);
}

void ScriptedSignIn::signIn(Done done) {
    ++attempts;
    std::string word = "cancel";
    if (!outcomes.empty()) {
        word = outcomes.front();
        outcomes.pop_front();
    }
    SignInResult r;
    if (word.rfind("ok:", 0) == 0) {
        // Text that is no number reads as 0, and a negative one turns into a huge size_t, so the
        // range check answers NoUser.
        size_t n = static_cast<size_t>(std::atoi(word.c_str() + 3));
        if (n < accounts.size()) {
            r.outcome = SignInOutcome::Ok;
            r.user = accounts[n];
        } else {
            r.outcome = SignInOutcome::NoUser;
        }
    } else if (word == "cancel-auth") r.outcome = SignInOutcome::CancelledAtAuth;
    else if (word == "fault") r.outcome = SignInOutcome::FaultedAtToken, r.message = "scripted fault";
    else if (word == "fault-auth") r.outcome = SignInOutcome::FaultedAtAuth, r.message = "scripted fault";
    else if (word == "nouser") r.outcome = SignInOutcome::NoUser;
    else r.outcome = SignInOutcome::CancelledAtToken;
    if (!done) return;
    // Joined at once, so done has run when signIn() returns; it must not wait for the calling
    // thread.
    if (offThread) std::thread([done, r] { done(r); }).join();
    else done(r);
}

}  // namespace engine
