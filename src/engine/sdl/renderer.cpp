/*
 * Draws lists of quads into a frame in memory and puts the changed regions in the window.
 * `present` skips a list equal to the last one, waits until the display has finished reading the
 * frame, draws over what differs and passes the regions to `send`. `shown_` is the list that the
 * frame's pixels stand for, and clearing it forces a new drawing. `send` uses shared memory if the
 * frame has a segment, and otherwise copies rows into requests. `captureFrame` goes another way:
 * it draws the director's current list into memory of its own, for screenshots.
 */
#include "engine/sdl/renderer.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>

#include "base/error.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "engine/window.h"

namespace {

constexpr std::size_t PUT_IMAGE_HEADER_BYTES = 24;

bool displaySharesMemory(xcb_connection_t* connection) {
    // The reply belongs to xcb and must not be freed. Asking first matters, as xcb shuts down a
    // connection on which a missing extension is used.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    return extension && extension->present;
}

}  // namespace

// The pixels of one frame at one size, 0x00RRGGBB, in memory shared with the display where it can be.
class WindowSurface::Frame {
public:
    Frame(xcb_connection_t* connection, int width, int height)
        : connection_(connection), width_(width), height_(height) {
        // `share` sets `pixels_` only when it succeeds, so each of its failures ends in memory of
        // the frame's own.
        if (displaySharesMemory(connection)) share();
        if (!pixels_) {
            own_.resize(static_cast<std::size_t>(width) * height);
            pixels_ = own_.data();
        }
    }
    Frame(const Frame&) = delete;
    ~Frame() {
        if (segment_) xcb_shm_detach(connection_, segment_);
        if (shared_) shmdt(shared_);
    }

    raster::Target target() const { return {pixels_, width_, height_, width_}; }
    Size size() const { return {width_, height_}; }
    xcb_shm_seg_t segment() const { return segment_; }
    const std::uint32_t* row(int y) const { return pixels_ + static_cast<std::size_t>(y) * width_; }

private:
    void share() {
        const int id = shmget(IPC_PRIVATE, 4 * static_cast<std::size_t>(width_) * height_, IPC_CREAT | 0600);
        if (id < 0) return;
        void* address = shmat(id, nullptr, 0);
        xcb_generic_error_t* refused = nullptr;
        if (address != reinterpret_cast<void*>(-1)) {
            segment_ = xcb_generate_id(connection_);
            // Waits for the display's answer, so that it has attached before the segment is marked
            // for removal below.
            refused = xcb_request_check(
                connection_, xcb_shm_attach_checked(connection_, segment_, static_cast<std::uint32_t>(id), 0));
        }
        shmctl(id, IPC_RMID, nullptr);  // freed once both sides have let it go
        if (address == reinterpret_cast<void*>(-1)) return;
        if (refused) {  // a display on another machine
            std::free(refused);
            shmdt(address);
            // Zero tells `send` and the destructor that the display holds no segment.
            segment_ = 0;
            return;
        }
        shared_ = address;
        pixels_ = static_cast<std::uint32_t*>(address);
    }

    xcb_connection_t* connection_;
    int width_, height_;
    std::uint32_t* pixels_ = nullptr;
    void* shared_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    std::vector<std::uint32_t> own_;
};

WindowSurface::WindowSurface(const XDisplay& display, Size pixels) : display_(display), size_(pixels) {
    context_ = xcb_generate_id(display.connection());
    const std::uint32_t noExposures = 0;
    xcb_create_gc(display.connection(), context_, display.window(), XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

WindowSurface::~WindowSurface() {
    // The display may still be reading the frame that is freed next.
    awaitDisplay();
    frame_.reset();
    xcb_free_gc(display_.connection(), context_);
}

void WindowSurface::resize(Size pixels) {
    if (pixels == size_) return;
    size_ = pixels;
    // The frame keeps its old size until the next `present` finds the difference and makes
    // another.
    drawAgain();
}

// The display has read every frame sent before it answers.
void WindowSurface::awaitDisplay() {
    // Clearing the flag here spares a second call the round trip.
    if (!std::exchange(displayReading_, false)) return;
    xcb_connection_t* connection = display_.connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void WindowSurface::present(const DrawList& list) {
    // A picture that was hidden, and so empty, when the last frame was drawn shows now under a quad drawn as before.
    if (const std::size_t late = state<TextureCache>().renderedLate(); late != renderedLate_) {
        renderedLate_ = late;
        shown_.reset();
    }
    // After `drawAgain`, `shown_` is empty and equals no list, so even an unchanged list is drawn
    // again.
    if (shown_ == list || size_.isEmpty()) return;
    // Drawing without this wait could change pixels that the display is still copying.
    awaitDisplay();
    if (!frame_ || frame_->size() != size_) {
        frame_.reset();
        frame_ = std::make_unique<Frame>(display_.connection(), static_cast<int>(size_.width),
                                         static_cast<int>(size_.height));
        shown_.reset();
    }
    // What the frame holds is drawn over where it differs; a new frame is drawn whole.
    send(raster::draw(list, frame_->target(), shown_ ? &*shown_ : nullptr, &underlay_));
    // Set last, since the drawing above compares the new list with the former one.
    shown_ = list;
}

void WindowSurface::send(const std::vector<raster::Region>& drawn) {
    if (!drawn.empty()) ++presented_.frames;
    for (const raster::Region& region : drawn) presented_.pixels += std::int64_t{region.width} * region.height;
    xcb_connection_t* connection = display_.connection();
    const auto width = static_cast<std::uint16_t>(frame_->size().width);
    const auto height = static_cast<std::uint16_t>(frame_->size().height);
    const std::uint8_t depth = display_.screen().root_depth;
    // The limit is counted in units of four bytes: 65535 of them leave 262116 bytes for pixels.
    const std::size_t mostBytes = 4 * std::size_t{xcb_get_maximum_request_length(connection)} - PUT_IMAGE_HEADER_BYTES;
    std::vector<std::uint32_t> band;
    for (const raster::Region& region : drawn) {
        const auto x = static_cast<std::int16_t>(region.x), y = static_cast<std::int16_t>(region.y);
        const auto regionWidth = static_cast<std::uint16_t>(region.width);
        if (frame_->segment()) {
            xcb_shm_put_image(connection, display_.window(), context_, width, height, x, y, regionWidth,
                              static_cast<std::uint16_t>(region.height), x, y, depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                              frame_->segment(), 0);
            // The request asks for no completion event, so this flag is what makes `awaitDisplay`
            // wait before the frame is touched again.
            displayReading_ = true;
            continue;
        }
        // Without shared memory, the rows go in requests as long as the display takes.
        const int bandRows = std::max<int>(1, static_cast<int>(mostBytes / (4 * std::size_t{regionWidth})));
        for (int top = region.y; top < region.y + region.height; top += bandRows) {
            const int rows = std::min(bandRows, region.y + region.height - top);
            band.clear();
            // The rows of a region narrower than the frame do not adjoin in memory, so they are
            // packed together first.
            for (int row = top; row < top + rows; ++row)
                band.insert(band.end(), frame_->row(row) + region.x, frame_->row(row) + region.x + region.width);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, display_.window(), context_, regionWidth,
                          static_cast<std::uint16_t>(rows), x, static_cast<std::int16_t>(top), 0, depth,
                          static_cast<std::uint32_t>(4 * band.size()),
                          reinterpret_cast<const std::uint8_t*>(band.data()));
        }
    }
    // Requests may wait in xcb's buffer until it is flushed.
    xcb_flush(connection);
}

namespace {

// Pixels 0x00RRGGBB, row after row, as opaque RGBA.
art::Pixels asPicture(const std::uint32_t* frame, int width, int height) {
    art::Pixels pixels{width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height)};
    for (std::size_t at = 0; at < static_cast<std::size_t>(width) * height; ++at) {
        // 0x00336699 becomes the bytes 33, 66, 99 and FF.
        const std::uint32_t pixel = frame[at];
        pixels.rgba[4 * at] = static_cast<std::uint8_t>(pixel >> 16);
        pixels.rgba[4 * at + 1] = static_cast<std::uint8_t>(pixel >> 8);
        pixels.rgba[4 * at + 2] = static_cast<std::uint8_t>(pixel);
        pixels.rgba[4 * at + 3] = 0xFF;
    }
    return pixels;
}

}  // namespace

art::Pixels WindowSurface::shownFrame() const {
    if (!frame_) return {};
    // After a resize this is still the frame at its former size, until the next `present`.
    const raster::Target target = frame_->target();
    return asPicture(target.pixels, target.width, target.height);
}

art::Pixels captureFrame() {
    const int width = director::windowPixels().width, height = director::windowPixels().height;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height);
    // Drawn apart from any `WindowSurface`, so the window's frame and the list it is compared with
    // stay as they are.
    raster::draw(director::draw(), {frame.data(), width, height, width});
    return asPicture(frame.data(), width, height);
}

void saveScreenshot(const std::filesystem::path& pngFile) {
    const art::Pixels frame = captureFrame();
    // A bare file name has no parent directory to make.
    if (pngFile.has_parent_path()) std::filesystem::create_directories(pngFile.parent_path());
    art::savePng(frame, pngFile);
}
