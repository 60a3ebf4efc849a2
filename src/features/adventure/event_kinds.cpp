/*
 * Finds the picture for an event type by its place in a fixed table, with a general picture for
 * types outside it.
 */
#include "features/adventure/event_kinds.h"

#include <array>

namespace {

// By event type, from 1.
constexpr std::array<std::string_view, 16> PICTURES = {
    "hongyundangtou.png",   "mingyun.png",         "miti.png",         "zhiyuzhiquan.png", "tuteng.png",
    "zhongjibaozang.png",   "jiaoyisuo.png",       "jingjieganwu.png", "ronglianlu.png",   "mibaoku.png",
    "qiangzhetiaozhan.png", "bangzangshouwei.png", "lanlumaozei.png",  "shenmimubei.png",  "gezhi.png",
    "hongyundangtou.png",
};

}  // namespace

std::string_view eventPicture(int eventType) {
    // Types 0 and 17 both get the fallback. `std::ssize` is signed, which keeps the comparison
    // with an int sound.
    if (eventType < 1 || eventType > std::ssize(PICTURES)) return "canselectbg.png";
    return PICTURES[eventType - 1];
}
