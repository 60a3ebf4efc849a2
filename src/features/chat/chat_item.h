#pragma once

#include "engine/widgets/image_view.h"
#include "protocol/chat_blocks.h"

class ChatSpeechItem;

// One row of the chat panel's lists: a message in its bubble under the sender's avatar and name, or a system line.
class ChatItem : public Widget {
public:
    void initChat(const ChatMessage& message, ChatChannel channel);
    void initSystemData(const SystemChatLine& line);

    // The voice of this row: the panel tells it when the host has loaded it, or when another row starts.
    void PlaySpeechItem();
    void itemStopSpeech();
    bool isPlaying() const { return m_bPlaying; }

    std::string_view kind() const override { return "ChatItem"; }

private:
    void initSystemSender(const ChatMessage& message);
    void initText(const ChatMessage& message, ChatChannel channel, bool own);
    void initVoice(const ChatMessage& message, ChatChannel channel, bool own);
    void addHeader(const ChatMessage& message, ChatChannel channel, bool own, double top);
    void addActionButton(Widget& bubble, std::string_view image, std::function<void()> action);
    void initRedBag(const ChatMessage& message, ChatChannel channel, bool own);
    void speechTouchEvent();
    void onItemPlaySpeech();

    ChatMessage itemData;
    Weak<ImageView> m_TalkBg;
    Weak<ChatSpeechItem> speech_;
    bool b_haveQiPao = false, m_bPlaying = false;
};
