#pragma once

#include <optional>

#include "engine/geometry.h"
#include "protocol/chat_blocks.h"

class Node;

enum class ChatTab { None, World, Private, Guild, Team, System };

namespace routes::chat {

// Opens the chat panel, if the city has made one, on the tab that it showed last.
void showChatUI();
// Opens it on that channel's tab; on the private tab with that partner's conversation, when there is one.
void gotoChannel(ChatChannel channel, std::optional<PlayerKey> partner = {});
void hideChatUI();
bool isChatShown();
// In world coordinates, the body of the chat panel while it is shown, which lies over the city's walk.
std::optional<Rect> shownChatPanel();
// The open chat panel's private tab shows its badge.
bool hasPrivateBadge();
// The player has hidden that partner: an open private tab lets the conversation go.
void delTargetSiLiao(const PlayerKey& partner);

// What the chat's reply handlers ask of the chat panel and the mini chat box. Each does nothing while they are closed.
ChatTab selectedTab();
bool isTalkingWith(const std::string& nick);

void showUnreadConversations();
// `opened` is the conversation that a received line has just started, or null.
void showPrivateLine(const ChatMessage& line, bool own, const PrivateConversation* opened);
void showUnreadGuildLine(bool historyShown);
void showUnreadTeamLine();
void clearTeamChat();
void removeAllData();

// What the voice service tells the chat panel.
void onVolumeChange(const std::string& volume);
void onSpeechFinished(const std::string& fileKey, const std::string& words, double seconds);
void onSpeechError();
void PlaySpeechItem();

// What every main city brings: the mini chat box in its upper left panel, and the chat panel on the scene.
void addMiniChat(Node& panel);
void addClosedChatPanel();
// The mini chat box and the panel mark a bubble that has not been seen yet.
void updateBubbleMarks();

}  // namespace routes::chat
