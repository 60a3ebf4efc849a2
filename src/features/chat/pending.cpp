/*
 * Gives these chat routes bodies that touch neither panel nor box: actions end in pendingScreen or
 * pendingRoute, and the two queries return fixed answers. routes.cpp defines the same functions,
 * so a program can link only one of the two files.
 */
#include "routes/pending.h"

#include "routes/chat.h"

void routes::chat::showChatUI() { pendingScreen(); }
// None differs from Guild and Team, so the reply handlers report neither tab as selected.
ChatTab routes::chat::selectedTab() { return ChatTab::None; }
bool routes::chat::isTalkingWith(const std::string&) { return false; }
void routes::chat::showUnreadConversations() { pendingRoute(); }
void routes::chat::showPrivateLine(const ChatMessage&, bool, const PrivateConversation*) { pendingRoute(); }
void routes::chat::showUnreadGuildLine(bool) { pendingRoute(); }
void routes::chat::showUnreadTeamLine() { pendingRoute(); }
void routes::chat::clearTeamChat() { pendingRoute(); }
void routes::chat::removeAllData() { pendingRoute(); }
void routes::chat::onVolumeChange(const std::string&) { pendingRoute(); }
void routes::chat::onSpeechFinished(const std::string&, const std::string&, double) { pendingRoute(); }
void routes::chat::onSpeechError() { pendingRoute(); }
void routes::chat::PlaySpeechItem() { pendingRoute(); }
void routes::chat::addMiniChat(Node&) { pendingRoute(); }
void routes::chat::addClosedChatPanel() { pendingRoute(); }
void routes::chat::updateBubbleMarks() { pendingRoute(); }
