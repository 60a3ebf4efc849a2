#pragma once

#include <string>

#include "base/weak.h"
#include "host/account_status.h"

class StartScreen;

// The host's part of the login: it owns the order of the steps, and calls the game's entry point for each.
class LoginRoad {
public:
    static constexpr Scope scope = Scope::Process;

    enum class Step { Update, Start, RoleCheck, LeadChoice, FirstBattle, OpeningStory, RoleCreation, Entry, InGame };

    // Takes the game's hand-offs from now on, and shows the start scene.
    void begin(std::string serverName);
    // Takes the hand-offs, and waits for the developer's test login.
    void beginForDeveloper(std::string serverName);
    Step step() const { return step_; }
    void onForeground() const;

private:
    void takeHandOffs(std::string serverName);
    void logInToServer(int serverId);
    void showStartScene();
    void checkForUpdate();
    void awaitPlayer();
    void checkRole(const std::string& account);
    void onStatus(AccountStatus status);
    void chooseLead();
    void playFirstBattle(bool male);
    void playOpeningStory();
    void createRole();
    void enterGame();
    void onEntered(int reportKind);
    void leaveGame();

    Step step_ = Step::Update;
    int groupId_ = 0;  // of the developer's test login
    std::string serverName_;
    Weak<StartScreen> startScreen_;
};

inline LoginRoad& loginRoad() { return state<LoginRoad>(); }
