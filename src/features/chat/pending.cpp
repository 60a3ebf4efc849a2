#include "routes/pending.h"

#include "routes/chat.h"

ChatTab routes::chat::selectedTab() { return ChatTab::None; }
bool routes::chat::isTalkingWith(const std::string&) { return false; }
void routes::chat::showUnreadConversations() { pendingRoute(); }
void routes::chat::showPrivateLine(const ChatMessage&, bool, const PrivateConversation*) { pendingRoute(); }
void routes::chat::showUnreadGuildLine(bool) { pendingRoute(); }
void routes::chat::showUnreadTeamLine() { pendingRoute(); }
void routes::chat::clearTeamChat() { pendingRoute(); }
void routes::chat::removeAllData() { pendingRoute(); }
