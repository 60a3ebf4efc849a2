#pragma once

#include "ui/anchoring.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"
#include "ui/view.h"

struct ScreenOptions {
    std::string_view name = {};                // in the registry; the clean-ups close only screens that have one
    int order = HIGHER_THAN_BACK_LAYER_ORDER;  // where `show` puts it
    int tag = 0;
    bool insetOnWideWindows = false;
    ExtraPanels extraPanels = ExtraPanels::none;
    bool stretches = false;  // its middle panels are laid out at the window's width
};

// A view that fills the window: its edge panels stay pinned, and a layout without any stays centred.
class Screen : public View {
public:
    explicit Screen(std::string_view layout, ScreenOptions options = {});

    // Adds it to `parent`, by default the running scene (see `UIManager::sceneForScreen`), unless it has a parent.
    void show(Node* parent = nullptr);
    virtual void close() { removeFromParent(); }
    // Wires a button, or the cover, to `close`.
    void closeOnTap(std::string_view path, TapFeedback feedback = feedback::back);

    // The layout's own cover, or else a new one under everything.
    Widget* addCover(int opacity = 102);
    // The edge panel of that name, or else "center".
    Widget* getPanelByName(std::string_view name) const;
    // Loads another layout in place of the current one; members that were bound become empty.
    void replaceWidget(std::string_view layout);

    std::string_view kind() const override { return "Screen"; }

protected:
    void fitWindow();

    ScreenOptions options_;
};

// Makes a screen and shows it: `openScreen<MailInfoLayer>(mail)`.
template <class T, class... Args>
T* openScreen(Args&&... arguments) {
    T* screen = make<T>(std::forward<Args>(arguments)...);
    screen->show();
    return screen;
}

// The open screen of that class, or else a new one.
template <class T, class... Args>
T* findOrOpenScreen(Args&&... arguments) {
    T* screen = getDialog<T>();
    return screen ? screen : openScreen<T>(std::forward<Args>(arguments)...);
}

// A screen without a class of its own, added to `parent` when there is one.
Screen* createWidgetFromFile(Node* parent, std::string_view layout, int tag = 0, int order = 0);

struct FrameRecord {
    std::string_view json;       // the layout
    std::string_view name = {};  // in the registry
    bool isPopUp = true;         // otherwise it gets a scene of its own
    int order = 0;
    int tag = 0;
    std::optional<int> cover = {};  // the opacity of a dimming cover
};

// A screen that is described by a record.
class UIFrame : public Screen {
public:
    explicit UIFrame(const FrameRecord& record);

    // Gives the scene that it is in.
    Node* show(Node* scene = nullptr);

private:
    bool isPopUp_;
};

struct ZEKLayerOptions {
    bool popup = false;
    bool withTopMenu = false;
    std::string titleImage = {};
    bool noBack = false;  // otherwise the back button will jump to the main city
};

// A screen that can be hidden and shown again, with the top bar and a back step. One missing widget stops it.
class ZEKDialogBase : public Screen {
public:
    using Screen::Screen;

    void ShowZEKLayer(const ZEKLayerOptions& options = {});
    virtual void Show() { setVisible(true); }
    virtual void Close() { setVisible(false); }  // it stays in the scene and the registry
    void Remove() { removeFromParent(); }
    bool IsShow() const { return isVisible(); }
    bool hasParentView() const { return getParent() != nullptr; }
    void SetCloseBtn(Widget* button);

protected:
    bool bindsStrictly() const override { return true; }
};
