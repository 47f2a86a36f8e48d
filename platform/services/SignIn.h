#pragma once
// Google sign-in and authentication. The result may arrive on any thread; the game hands it to the
// main thread itself.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SignInUser {
    std::string id;
    std::string name;
    std::string photoUrl;
};

enum class SignInOutcome { Ok, CancelledAtToken, FaultedAtToken, CancelledAtAuth, FaultedAtAuth, NoUser };

struct SignInResult {
    SignInOutcome outcome = SignInOutcome::FaultedAtToken;
    SignInUser user;
    std::string message;
};

class SignInService {
public:
    using Done = std::function<void(const SignInResult&)>;
    virtual ~SignInService() = default;
    virtual void configure(const std::string& webClientId) = 0;
    virtual void signIn(Done done) = 0;
    virtual void signOut() = 0;
};

// Desktop: no account service here; every attempt fails and says so.
class DesktopSignIn : public SignInService {
public:
    void configure(const std::string&) override {}
    void signIn(Done done) override;
    void signOut() override {}
};

// Tests: outcomes from a queue of words: "ok:N" (account N), "cancel", "cancel-auth", "fault",
// "fault-auth", "nouser". An empty queue cancels. offThread answers from another thread.
class ScriptedSignIn : public SignInService {
public:
    std::vector<SignInUser> accounts;
    std::deque<std::string> outcomes;
    bool offThread = false;
    int attempts = 0;
    int signOuts = 0;
    std::string configuredClientId;

    void configure(const std::string& webClientId) override { configuredClientId = webClientId; }
    void signIn(Done done) override;
    void signOut() override { ++signOuts; }
};

}  // namespace engine
