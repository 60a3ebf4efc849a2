#include "engine/art/drawing.h"

#include <pugixml.hpp>

#include <condition_variable>
#include <mutex>
#include <set>
#include <span>
#include <unordered_map>

#include "base/error.h"
#include "base/files.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/parallel.h"
#include "engine/art/pixels.h"

namespace art {
namespace {

constexpr int deepestUse = 24;
// Narrow bands spread the work evenly over the threads, and each fits the processor's caches.
constexpr int leastBandPixels = 40'000;
constexpr int mostBandsAThread = 4;

// Read on any thread; a file is parsed once, by whichever asks first. A parsed file never changes, so its symbols
// are looked up outside the lock, by an index of their ids: every `use` of every drawing asks for one.
class DrawingFiles {
public:
    static constexpr Scope scope = Scope::Run;

    pugi::xml_node symbol(const std::string& file, const std::string& id) {
        const File& parsed = document(file);
        const auto found = parsed.symbols.find(id);
        if (found == parsed.symbols.end()) fail("art/svg/{}.svg has no symbol \"{}\"", file, id);
        return found->second;
    }

private:
    struct File {
        pugi::xml_document xml;
        std::unordered_map<std::string_view, pugi::xml_node> symbols;  // by id; the views point into `xml`
    };

    const File& document(const std::string& file) {
        const std::scoped_lock lock(parsing_);
        if (const auto known = documents_.find(file); known != documents_.end()) return known->second;
        const std::string path = fmt::format("art/svg/{}.svg", file);
        const std::string text = readResource(path);
        File& parsed = documents_[file];
        if (const pugi::xml_parse_result result = parsed.xml.load_string(text.c_str()); !result) {
            documents_.erase(file);
            fail("{}, byte {}: {}", path, result.offset, result.description());
        }
        // The first of a name wins, as a search from the top would find it.
        for (const pugi::xml_node child : parsed.xml.document_element().children()) {
            if (const pugi::xml_attribute id = child.attribute("id")) parsed.symbols.emplace(id.value(), child);
        }
        return parsed;
    }

    std::map<std::string, File> documents_;  // a map, so that a file stays where it is as others are added
    std::mutex parsing_;
};

// Drawings already rasterised, by their document: many pictures share a layer. Used on any thread; a thread that
// wants a drawing that another is rasterising waits for it. A kept drawing is handed out as it is, and never changed.
class DrawnDocuments {
public:
    static constexpr Scope scope = Scope::Run;

    template <class Rasterise>
    SharedPixels shared(const std::string& document, Rasterise rasterise) {
        if (SharedPixels known = drawnOnceReady(document)) return known;
        SharedPixels drawn;
        try {
            drawn = std::make_shared<const Pixels>(rasterise());
        } catch (...) {
            finish(document, nullptr);
            throw;
        }
        finish(document, drawn);
        return drawn;
    }

    std::size_t bytes() {
        const std::scoped_lock lock(using_);
        return bytes_;
    }

private:
    static constexpr std::size_t mostBytes = 24 << 20;

    // The drawing kept for the document, after any thread that rasterises it is done; else none, and the caller
    // rasterises it while others wait.
    SharedPixels drawnOnceReady(const std::string& document) {
        std::unique_lock lock(using_);
        drawnElsewhere_.wait(lock, [&] { return !underway_.contains(document); });
        if (const auto found = drawn_.find(document); found != drawn_.end()) return found->second;
        underway_.insert(document);
        return nullptr;
    }

    void finish(const std::string& document, SharedPixels pixels) {
        std::unordered_map<std::string, SharedPixels> dropped;  // freed after the lock
        {
            const std::scoped_lock lock(using_);
            if (pixels) {
                if (bytes_ > mostBytes) dropped = std::exchange(drawn_, {}), bytes_ = 0;
                const std::size_t size = document.size() + pixels->rgba.size();
                if (drawn_.emplace(document, std::move(pixels)).second) bytes_ += size;
            }
            underway_.erase(document);
        }
        drawnElsewhere_.notify_all();
    }

    std::unordered_map<std::string, SharedPixels> drawn_;
    std::set<std::string, std::less<>> underway_;
    std::size_t bytes_ = 0;
    std::mutex using_;
    std::condition_variable drawnElsewhere_;
};

// What a drawing expands to at its size in points, which its scale does not change.
struct Expansion {
    std::string gradients, shapes;
    std::vector<float> view;  // its box: left, top, width and height
};

// Drawings expanded already, by their symbol, size and parameters: a drawing is expanded once for every scale and part
// that it is drawn at, and for every picture that finds it drawn already. Used on any thread; two threads that expand
// the same drawing at once both keep it.
class Expansions {
public:
    static constexpr Scope scope = Scope::Run;

    std::shared_ptr<const Expansion> find(const std::string& key) {
        const std::scoped_lock lock(using_);
        const auto found = expanded_.find(key);
        return found == expanded_.end() ? nullptr : found->second;
    }

    void keep(const std::string& key, std::shared_ptr<const Expansion> expansion) {
        std::unordered_map<std::string, std::shared_ptr<const Expansion>> dropped;  // freed after the lock
        const std::scoped_lock lock(using_);
        if (bytes_ > mostBytes) dropped = std::exchange(expanded_, {}), bytes_ = 0;
        const std::size_t size = key.size() + expansion->gradients.size() + expansion->shapes.size();
        if (expanded_.emplace(key, std::move(expansion)).second) bytes_ += size;
    }

    std::size_t bytes() {
        const std::scoped_lock lock(using_);
        return bytes_;
    }

private:
    static constexpr std::size_t mostBytes = 16 << 20;

    std::unordered_map<std::string, std::shared_ptr<const Expansion>> expanded_;
    std::size_t bytes_ = 0;
    std::mutex using_;
};

struct Symbol {
    std::string file;
    pugi::xml_node node;
};

Symbol findSymbol(std::string_view reference, const std::string& currentFile) {
    const std::size_t mark = reference.find('#');
    if (mark == reference.npos) fail("\"{}\" is not of the form file#symbol", reference);
    const std::string file = mark == 0 ? currentFile : std::string(reference.substr(0, mark));
    return {file, state<DrawingFiles>().symbol(file, std::string(reference.substr(mark + 1)))};
}

// Turns our symbols into the plain SVG that the rasteriser reads.
class Expander {
public:
    void symbol(const Symbol& symbol, Recipe scope) {
        if (++depth_ > deepestUse) fail("art/svg/{}.svg: a symbol uses itself", symbol.file);
        for (const pugi::xml_attribute attribute : symbol.node.attributes()) {
            if (!scope.has(attribute.name())) scope.set(attribute.name(), attribute.value());
        }
        for (const pugi::xml_node child : symbol.node.children()) repeated(child, symbol.file, scope);
        --depth_;
    }

    std::string gradients;
    std::string shapes;

private:
    void repeated(pugi::xml_node node, const std::string& file, const Recipe& scope) {
        if (!node.attribute("repeat")) return element(node, file, scope);
        Recipe counted = Recipe::within(scope);
        const std::int64_t times = Value(scope.fill(node.attribute("repeat").value())).toInteger();
        for (int i = 0; i < times; ++i) {
            counted.set("i", i);
            element(node, file, counted);
        }
    }

    void element(pugi::xml_node node, const std::string& file, const Recipe& scope) {
        const std::string condition = scope.fill(node.attribute("if").as_string("1"));
        if (node.type() != pugi::node_element || condition.empty() || condition == "0") return;
        if (node.name() == std::string_view("use")) return use(node, file, scope);
        shapes.append("<").append(node.name());
        for (const pugi::xml_attribute each : node.attributes()) attribute(each.name(), scope.fill(each.value()));
        shapes += '>';
        for (const pugi::xml_node child : node.children()) repeated(child, file, scope);
        shapes.append("</").append(node.name()).append(">");
    }

    void use(pugi::xml_node node, const std::string& file, const Recipe& scope) {
        const std::string reference = scope.fill(node.attribute("href").value());
        if (reference.ends_with("none")) return;
        Recipe inner = Recipe::within(scope);
        shapes += "<g";
        for (const pugi::xml_attribute each : node.attributes()) {
            const std::string_view name = each.name();
            const std::string value = scope.fill(each.value());
            if (name == "transform" || name == "opacity") attribute(name, value);
            inner.set(each.name(), value);
        }
        shapes += '>';
        symbol(findSymbol(reference, file), std::move(inner));
        shapes += "</g>";
    }

    void attribute(std::string_view name, const std::string& value) {
        const bool shaded = (name == "fill" || name == "stroke") && value.ends_with(')');
        shapes.append(" ").append(name).append("=\"");
        shaded ? shapes.append("url(#g").append(std::to_string(gradient(value))).append(")") : shapes.append(value);
        shapes += '"';
    }

    int gradient(std::string_view call) {
        const std::vector<std::string> words = splitText(call, "() ");
        if (words.size() < 3) fail("\"{}\" needs two colours", call);
        const bool radial = words[0] == "radial";
        const std::string_view tag = radial ? "radialGradient" : "linearGradient";
        const std::string_view course = radial               ? R"(cx="50%" cy="50%" r="50%")"
                                        : words[0] == "down" ? R"(x1="0%" y1="0%" x2="0%" y2="100%")"
                                                             : R"(x1="0%" y1="0%" x2="100%" y2="0%")";
        gradients += fmt::format(R"(<{} id="g{}" {}>)", tag, ++gradientCount_, course);
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::vector<std::string> stop = splitText(words[i], ":");
            const std::string offset = stop.size() > 1 ? stop[1] : std::to_string(100 * (i - 1) / (words.size() - 2));
            const std::string color = colorText(parseColor(Recipe().fill(stop.at(0))));
            gradients += fmt::format(R"(<stop offset="{}%" stop-color="{}"/>)", offset, color);
        }
        gradients += fmt::format("</{}>", tag);
        return gradientCount_;
    }

    int gradientCount_ = 0;
    int depth_ = 0;
};

// A large drawing is rasterised as bands of rows on several threads, each clearing its rows of the whole and drawing
// right into them.
using Rasterise = std::function<void(int top, std::span<std::uint8_t> rows)>;
Pixels inBands(int across, int down, const Rasterise& rasterise) {
    Pixels whole = unclearedPixels(across, down);
    const int most = std::min(down, mostBandsAThread * static_cast<int>(parallelThreads()));
    const int bands = std::clamp(across * down / leastBandPixels, 1, most);
    if (bands == 1) {
        clearBytes(whole.rgba);
        rasterise(0, whole.rgba);
        return whole;
    }
    const int rows = (down + bands - 1) / bands;
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(across);
    inParallel(bands, [&](std::size_t band) {
        const int top = static_cast<int>(band) * rows, height = std::min(rows, down - top);
        if (height <= 0) return;  // rounding the rows up may leave the last bands none
        const std::span<std::uint8_t> rows = std::span(whole.rgba).subspan(top * rowBytes, height * rowBytes);
        clearBytes(rows);
        rasterise(top, rows);
    });
    return whole;
}

// The plain SVG of a drawing at its size in pixels, and the pixels of it wanted.
struct Document {
    std::string svg;
    std::string key;  // of the drawing, with the part wanted
    PixelWindow shown;
};

Expansion expanded(std::string_view reference, Recipe parameters, float width, float height) {
    const Symbol symbol = findSymbol(reference, "");
    parameters.set("w", width);
    parameters.set("h", height);
    parameters.set("viewBox", symbol.node.attribute("viewBox").as_string("0 0 $w $h"));
    std::vector<float> view = parameters.numbers("viewBox");
    if (view.size() != 4) fail("the viewBox of {} needs four numbers", reference);
    Expander expander;
    expander.symbol(symbol, std::move(parameters));
    return {std::move(expander.gradients), std::move(expander.shapes), std::move(view)};
}

std::shared_ptr<const Expansion> expansionOf(std::string_view reference, Recipe parameters, float width, float height) {
    const std::string key = fmt::format("{} {} {} {}", reference, width, height, parameters.fingerprint());
    Expansions& expansions = state<Expansions>();
    if (std::shared_ptr<const Expansion> known = expansions.find(key)) return known;
    auto expansion = std::make_shared<const Expansion>(expanded(reference, std::move(parameters), width, height));
    expansions.keep(key, expansion);
    return expansion;
}

Document documentOf(std::string_view reference, Recipe parameters, float width, float height, float pixelsPerPoint,
                    std::optional<PixelWindow> part) {
    const std::shared_ptr<const Expansion> expansion = expansionOf(reference, std::move(parameters), width, height);
    const std::vector<float>& view = expansion->view;
    const int across = pixelCount(width, pixelsPerPoint), down = pixelCount(height, pixelsPerPoint);
    Document document;
    document.svg = fmt::format(
        R"x(<svg width="{}" height="{}"><defs>{}</defs><g stroke-linejoin="round" stroke-linecap="round" )x"
        R"x(transform="scale({} {}) translate({} {})">{}</g></svg>)x",
        across, down, expansion->gradients, across / view[2], down / view[3], -view[0], -view[1], expansion->shapes);
    document.shown = part.value_or(PixelWindow{0, 0, across, down});
    const PixelWindow& shown = document.shown;
    document.key = part ? fmt::format("{} {} {} {} {}", document.svg, shown.left, shown.top, shown.columns, shown.rows)
                        : document.svg;
    return document;
}

Pixels rasterised(const Document& document) {
    const SvgDrawing drawing(document.svg);
    const PixelWindow& shown = document.shown;
    return inBands(shown.columns, shown.rows, [&](int top, std::span<std::uint8_t> rows) {
        drawing.rasteriseInto(shown.left, shown.top + top, shown.columns, rows);
    });
}

}  // namespace

std::size_t sharedDrawingBytes() { return state<DrawnDocuments>().bytes() + state<Expansions>().bytes(); }

void openSharedDrawings() {
    state<DrawingFiles>();
    state<Expansions>();
    state<DrawnDocuments>();
}

int pixelCount(float points, float pixelsPerPoint) {
    return static_cast<int>(std::clamp(std::round(points * pixelsPerPoint), 1.f, 1e4f));
}

SharedPixels sharedDrawing(std::string_view reference, Recipe parameters, float width, float height,
                           float pixelsPerPoint, std::optional<PixelWindow> part) {
    const Document document = documentOf(reference, std::move(parameters), width, height, pixelsPerPoint, part);
    return state<DrawnDocuments>().shared(document.key, [&] { return rasterised(document); });
}

}  // namespace art
