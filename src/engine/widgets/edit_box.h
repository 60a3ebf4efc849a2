#pragma once

#include "engine/text.h"
#include "engine/widgets/panel.h"

enum class EditEvent { Began, Changed, Ended, Return };

// One line of typed text, anchored at its centre. A tap gives it the keyboard; Enter or a tap elsewhere ends that.
class EditBox : public Panel {
public:
    explicit EditBox(Size size = {}, std::string_view style = "field");

    const std::string& getText() const { return text_; }
    void setText(std::string_view text);
    void setPlaceHolder(std::string_view text) { placeholder_ = text; }
    void setMaxLength(int characters) { maxLength_ = characters; }  // of what is typed; 0 is no limit
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
    void setPassword(bool hidden) { password_ = hidden; }
    void setCapitalizesWords(bool capitalizes) {
        capitalizesWords_ = capitalizes;
    }  // a Latin letter that starts a word
    void setFontSize(double size) { fontSize_ = size; }
    void setFontColor(Color color) { fontColor_ = color; }
    bool isEditing() const { return input::focus() == this; }
    // Enter gives Ended, then Return.
    void onEdit(std::function<void(EditEvent)> listener) { listener_ = std::move(listener); }

    std::string_view kind() const override { return "EditBox"; }
    std::optional<std::string> shownText() const override;
    bool isControl() const override { return true; }

protected:
    Node* cloneAlone() const override;
    void onTapped() override;
    bool handleKey(Key key) override;
    void handleText(std::string_view utf8) override;
    void onFocusChanged(bool focused) override;
    void paint(DrawList& list) const override;

private:
    std::string displayed(std::string_view text) const;
    std::size_t beforeCaret() const;
    std::size_t afterCaret() const;
    void erase(std::size_t from, std::size_t to);
    void tell(EditEvent event);

    std::string text_, placeholder_;
    std::size_t caret_ = 0;  // in bytes
    WidgetListener<EditEvent> listener_;
    std::optional<Color> fontColor_;
    double fontSize_ = 22;
    int maxLength_ = 0;
    bool digitsOnly_ = false, password_ = false, capitalizesWords_ = false;
};
