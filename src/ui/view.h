#pragma once

#include "base/error.h"
#include "engine/layout/layout_width.h"
#include "engine/layout/timeline.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"

// A node made from a layout: the base of rows, pages and icons, and of `Screen`.
// Its members bind as they are declared: `Weak<ListView> list_ = widget("center.list");`
class View : public Panel {
public:
    explicit View(std::string_view layout, LayoutWidth width = LayoutWidth::Own);

    // What `widget` gives; it takes the kind of the member that it initialises.
    struct Binding {
        const View& view;
        std::string_view path;

        template <class T>
        operator Weak<T>() const {
            if (view.bindsStrictly()) return view.at<T>(path);
            Weak<T> bound;
            guarded([&] { bound = view.at<T>(path); });
            return bound;
        }
    };
    // A missing or mistyped widget is reported and the member stays empty, so that its use is reported too.
    Binding widget(std::string_view path) const { return {*this, path}; }

    // A callback for a dialog, a reply or another screen that does nothing once this view has closed:
    // `GameNotice::ShowDialogSure(question, ifOpen([this] { reset(); }))`.
    template <class Callback>
    auto ifOpen(Callback callback) {
        return [self = weak(this), callback = std::move(callback)]<class... Args>(
                   Args&&... arguments) -> std::enable_if_t<std::is_invocable_v<const Callback&, Args...>> {
            if (self) callback(std::forward<Args>(arguments)...);
        };
    }

    Timeline* timeline() const { return at<Timeline>("timeline"); }

protected:
    // Whether a widget that cannot be bound throws, and so leaves no view.
    virtual bool bindsStrictly() const { return false; }
};
