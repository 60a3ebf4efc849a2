#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/notice_place.h"
#include "engine/readable.h"

namespace audit {

namespace {

// A floating notice, as a gain line, rises over the dialog that a cover sets before the player,
// where he reads, and not out over what that cover dims, where it reads as a line of the screen beneath: unless the
// dialog's frames are too small to hold it at all.
void checkNoticesOverDialog(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const Rect room = survey.noticeRoom();
    if (room == director::visibleRect()) return;
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const Rect darkened = noticeBox(*notice.widget);
        const bool fits = darkened.width <= room.width && darkened.height <= room.height;
        if (fits && !room.inset(-tolerance).contains(darkened))
            faults(
                "the notice {} lies over what the cover of {} dims, outside its dialog; let notices rise over the "
                "dialog that the player reads",
                nameOf(*notice.widget), survey.cover->getParent() ? survey.cover->getParent()->path() : "the scene");
    }
}

// A floating notice over such a dialog stands within its frames' carved borders, as the dialog's own words do, and
// inside or outside the frames that it holds, as its rows' insets: one that lies on the carving or across such an
// edge reads as cut by it, unless the inside of the frame has no room for it, clear of all that
// notices keep off by a margin.
void checkNoticesOnDialogBorders(Scene& scene, Faults& faults) {
    constexpr double step = 2;  // points
    const Survey& survey = scene.survey;
    const std::vector<Rect> borders = noticeRoomBorders(survey);
    if (borders.empty()) return;
    const Rect room = survey.noticeRoom();
    const double margin = noticeMargin * designScale();
    std::vector<Rect> keptOff = noticesKeptOff(survey);
    keptOff.insert(keptOff.end(), borders.begin(), borders.end());
    // The game keeps a notice off the figures first: one that lies across a border clear of them is not refused for
    // room within that only lies over them.
    std::vector<Rect> figures = survey.figuresOffNotices();
    figures.insert(figures.end(), survey.walkers.begin(), survey.walkers.end());
    std::vector<Rect> keptOffFigures = keptOff;
    keptOffFigures.insert(keptOffFigures.end(), figures.begin(), figures.end());
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const Rect darkened = noticeBox(*notice.widget);
        if (!room.inset(-tolerance).contains(darkened)) continue;  // out beside the dialog: notice-under-cover's
        const bool offFigures =
            std::ranges::none_of(figures, [&](const Rect& figure) { return liesOver(darkened, figure); });
        // A frame's edge without a border of its own is a line, which no box intersects but one across it.
        const Rect inner = darkened.inset(tolerance);
        const auto onBorder = [&](const Rect& strip) {
            return strip.x < inner.right() && strip.right() > inner.x && strip.y < inner.top() && strip.top() > inner.y;
        };
        if (std::ranges::any_of(borders, onBorder) &&
            clearMove(darkened.inset(-margin), offFigures ? keptOffFigures : keptOff, room, step))
            faults(
                "the notice {} lies on the carved border of the dialog it rises over, or across the edge of a frame "
                "that the dialog holds; keep it within the border, inside or outside such a frame",
                nameOf(*notice.widget));
    }
}

// What a notice draws at rest, its faint ends too: as it pops in it is drawn larger about its place for a moment.
Rect restingDrawn(const Widget& words) {
    const Rect drawn = noticeDrawn(words);
    const Node* notice = words.getParent();
    const double scale = notice ? notice->getScale() : 1;
    if (!notice || scale <= 0 || scale == 1) return drawn;
    const Vec2 about = notice->getParent()->convertToWorldSpace(notice->getPosition());
    return {about.x + (drawn.x - about.x) / scale, about.y + (drawn.y - about.y) / scale, drawn.width / scale,
            drawn.height / scale};
}

// A gain line: words over a ground of their own whose ends fade out.
bool isGainLine(const Seen& seen) {
    return isNotice(seen) && isJudged(seen) && seen.widget->getParent() &&
           seen.widget->getParent()->getChildByName(noticeGroundName);
}

// The gain lines shown, by the column that they stand in: the notice layer that holds them.
std::map<const Node*, std::vector<const Seen*>> gainColumns(const Survey& survey) {
    std::map<const Node*, std::vector<const Seen*>> columns;
    for (const Seen& seen : survey.seen) {
        if (isGainLine(seen)) columns[noticeLayerOf(*seen.widget)].push_back(&seen);
    }
    return columns;
}

// What a column of gain lines keeps off, with the edges of the rows: every figure, or all but the screen's own (those
// that it lets notices rise over, as the hero in his growth scene), over whom a lone line may stand.
struct GainRoom {
    std::vector<Rect> offFigures, offOthers, ownFigures;
    Rect window;
};

// Whether a column of gain lines could stand off the rows' edges, as the game looks for: whole, near where it stands;
// a lone line with its middle over one of the screen's own figures; several taking turns, where the oldest, the
// highest, alone has room near by.
bool hasRoomOffRows(const GainRoom& room, const std::vector<Rect>& lines, const Rect& column) {
    constexpr double step = 2;  // points
    const double margin = noticeMargin * designScale();
    const Rect near = room.window.intersection(nearRows(column, designScale()));
    const auto fitsNear = [&](const Rect& box) { return clearMove(box.inset(-margin), room.offFigures, near, step); };
    if (fitsNear(column)) return true;
    if (lines.size() > 1) return fitsNear(*std::ranges::max_element(lines, {}, &Rect::y)).has_value();
    const Rect kept = column.inset(-margin);
    return std::ranges::any_of(room.ownFigures, [&](const Rect& figure) {
        const Rect over = room.window.intersection(overFigure(figure, kept.size()));
        return clearMove(kept, room.offOthers, over, step).has_value();
    });
}

// A column of gain lines stands within a row of words, as a stat's or a task's, between rows or off them, a margin
// off their edges: a line across a row's edge, or pressed against it, reads as cut by it, where the column has room
// clear of the rows and of all that notices keep off near where it stands, as the game looks for.
void checkGainLinesAcrossRows(Scene& scene, Faults& faults) {
    const std::vector<Rect> edges = readableBoxes(scene.node).rowEdges;
    if (edges.empty()) return;
    const Survey& survey = scene.survey;
    const double margin = noticeMargin * designScale();
    const std::map<const Node*, std::vector<const Seen*>> columns = gainColumns(survey);
    GainRoom room{{}, noticesKeptOff(survey), survey.figuresLetOver(), survey.noticeRoom()};
    room.offOthers.insert(room.offOthers.end(), edges.begin(), edges.end());
    std::ranges::copy(survey.figuresOffNotices(), std::back_inserter(room.offOthers));
    std::ranges::copy(survey.walkersOffNotices(), std::back_inserter(room.offOthers));
    room.offFigures = room.offOthers;
    std::ranges::copy(survey.walkers, std::back_inserter(room.offFigures));
    for (const auto& [layer, lines] : columns) {
        Rect column;
        std::vector<Rect> drawnLines;
        std::vector<const Seen*> across;
        for (const Seen* line : lines) {
            const Rect drawn = restingDrawn(*line->widget);
            drawnLines.push_back(drawn);
            column = column.isEmpty() ? drawn : column.united(drawn);
            const Rect pressed = drawn.inset(tolerance - margin);
            if (std::ranges::any_of(edges, [&](const Rect& edge) {  // a line, of no width or no height
                    return edge.x < pressed.right() && pressed.x < edge.right() && edge.y < pressed.top() &&
                           pressed.y < edge.top();
                }))
                across.push_back(line);
        }
        if (across.empty() || !hasRoomOffRows(room, drawnLines, column)) continue;
        for (const Seen* line : across)
            faults(
                "the gain line {} lies across the edge of a row of words, or against it, where its column, or each "
                "of its lines in turn, has room off them near by; let it stand within the row, between rows or off "
                "them",
                nameOf(*line->widget));
    }
}

// Whether `column` has room within `ground` clear of what notices keep off and of the faces in one of the ways that the
// figures give way to them, with a margin round it.
bool roomBesideFaces(const Survey& survey, const Rect& column, const Rect& ground) {
    constexpr double step = 2;  // points
    const double margin = noticeMargin * designScale();
    std::vector<Rect> keptOff = noticesKeptOff(survey);
    std::ranges::copy(noticeRoomBorders(survey), std::back_inserter(keptOff));
    const Rect room = survey.noticeRoom().intersection(ground);
    return std::ranges::any_of(survey.faceWays(), [&](const std::vector<Rect>& faces) {
        std::vector<Rect> kept = keptOff;
        kept.insert(kept.end(), faces.begin(), faces.end());
        return clearMove(column.inset(-margin), kept, room, step).has_value();
    });
}

// A column of gain lines that tells of a hero on his own screen, as the gains of his growth, rises beside his head or
// over it, within the ground that he stands on, and not across his face, head and shoulders, along his walk as he
// walks it now: where that ground had room for it clear of his face, where he stands or where he would step aside to
// (`facePlaces`), and of all that notices keep off, as the game looks for.
void checkGainLinesOverFaces(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (survey.faces.empty()) return;
    for (const auto& [layer, lines] : gainColumns(survey)) {
        Rect column, ground;
        std::vector<const Seen*> across;
        for (const Seen* line : lines) {
            const Rect darkened = noticeBox(*line->widget);
            column = column.isEmpty() ? darkened : column.united(darkened);
            bool overFace = false;
            for (const Survey::FigureFace& face : survey.faces) {
                if (!liesOver(darkened, face.along)) continue;
                overFace = true;
                ground = ground.isEmpty() ? face.ground : ground.united(face.ground);
            }
            if (overFace) across.push_back(line);
        }
        if (across.empty() || !roomBesideFaces(survey, column, ground)) continue;
        for (const Seen* line : across)
            faults(
                "the gain line {} lies across the face of the hero whom it tells of, where the ground that he stands "
                "on had room for its column beside his head; let it rise there, and him step aside",
                nameOf(*line->widget));
    }
}

constexpr Rule RULES[] = {
    {"notice-under-cover", Family::Geometry, false, checkNoticesOverDialog},
    {"notice-on-border", Family::Geometry, false, checkNoticesOnDialogBorders},
    {"gain-across-rows", Family::Geometry, false, checkGainLinesAcrossRows},
    {"gain-over-face", Family::Geometry, false, checkGainLinesOverFaces},
};

}  // namespace

std::span<const Rule> noticeCoverRules() { return RULES; }

}  // namespace audit
