/*
 * Pairs a popup that can be refilled with any preview and a controller that picks the preview for
 * it.
 */
#pragma once

#include "tables/summons.h"
#include "ui/screen.h"

// What a summon may give, tab by tab.
class DrawPreviewLayer : public Screen {
public:
    DrawPreviewLayer();

    void setTitle(std::string_view title) { textAt("m_TxtSummonType")->setString(title); }
    void updateUI(const DrawPreview& preview);
    void gotoTab(int tab);  // from 0

private:
    Widget* makeHeroPage(const std::vector<DrawPreviewRow>& heroes) const;

    // -1 while no tab is chosen.
    int currentTab_ = -1;
    std::vector<Weak<Button>> tabButtons_;
    Weak<Panel> node_tabs = widget("node_tabs");
};

// `show`, and then one of the modes.
class DrawPreviewController {
public:
    void show(Node* scene = nullptr);
    void goToCoinMode();
    void goToYuanbaoMode();
    // Unlike the other two modes, this one sets no title.
    void goToHunxiaMode() { goToMode(PREVIEW_SOUL_BOX); }

private:
    void goToMode(DrawPreviewPage mode) { view_->updateUI(get_draw_preview_data().at(mode)); }

    // Does not own the popup, so a controller may be a local that ends while the popup stays open.
    Weak<DrawPreviewLayer> view_;
};
