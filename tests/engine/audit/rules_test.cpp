#include "engine/audit.h"

#include <set>
#include <tuple>

#include "base/error.h"
#include "base/files.h"
#include "engine/action.h"
#include "engine/audit/rules.h"
#include "engine/audit/survey.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "support/layout_test.h"
#include "support/walls.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Audit = LayoutTest;

// A scene that breaks one rule, the words of its fault, and a like scene that keeps it.
struct Case {
    const char* rule;
    const char* faulty;
    const char* fault;
    const char* passing;
};

const Case CASES[] = {
    {"no-art", R"(<Image image="no/such.png"/>)", "has no art rule", R"(<Image image="theme/help"/>)"},
    {"no-text", R"(<Text key="no_such_key"/>)", "has no text", R"(<Text text="Lưu Bị"/>)"},
    {"overflow", R"(<Text size="60,20" text="Một câu quá dài cho chiếc hộp này"/>)", "overflows its box",
     R"(<Text size="60,20" text="Mua"/>)"},
    {"raw-mark", R"(<Text text="Còn %d lượt"/>)", "shows a raw", R"(<Text text="Còn 3 lượt"/>)"},
    {"count-of-nothing", R"(<Text text="Xu Varenth x0"/>)", "a count of nothing",
     R"(<Text text="Lv60 VIP 6 S1 x140 x10 x0.5 1v1 5s Lv.5 Thứ 1: 3/7 +50% Đặng Ngải Huyền Đức +2 Lv.5+1"/>)"},
    {"count-of-nothing", R"(<Text text="x0"/>)", "a count of nothing", R"(<Text text="x10"/>)"},
    // Our own join, a countdown's hour glued to its words; the game's own, a store's hour and a win box, stand.
    {"words-glued", R"(<Text text="Làm mới lúc21giờ"/>)", "with no blank between them",
     R"(<Text text="Hôm nay21giờ Thắng lợi3Trận 5phút Toàn thểCông [Rượu Đỗ Khangx10] Lv10 x5 30s VIP3"/>)"},
    {"words-glued", R"(<Text text="Hệ thốngTừ Thứ"/>)", "with no blank between them",
     R"(<Text text="Bang ChủTừ Thứ"/>)"},
    {"caption-under-bar", R"(<Button style="icon" image="theme/tab" size="150,48" text="Bang"/>)",
     "under a picture shaped as a bar", R"(<Button image="theme/tab" size="150,48" text="Bang"/>)"},
    {"shrunk", R"(<Text size="120,26" text="Gia Cát Khổng Minh"/>)", "to fit its box",
     R"(<Text size="150,26" text="Gia Cát Khổng Minh"/>)"},
    // A stamp's words, shrunk to fit a thin seal and turned with it.
    {"small-art-words", R"(<Image image="art/stamp?text=Đã thu phục" size="80,52"/>)", "too small to read",
     R"(<Image image="art/stamp?text=Đã thu phục" size="120,76"/>)"},
    {"lines-near",
     R"(<Text at="center,center" text="EXP Bang: 120/500"/><Text at="center,center-21" text="Còn 02:15:00"/>)",
     "reads as one line",
     R"(<Text at="center,center" text="EXP Bang: 120/500"/><Text at="center,center-30" text="Còn 02:15:00"/>)"},

    {"outside-window", R"(<Button at="900,10"/>)", "outside the window", R"(<Button at="800,10"/>)"},
    {"cut-off", R"(<ListView size="100,200"><Button/></ListView>)", "is cut off",
     R"(<ListView at="0,60" size="200,100"><Repeat i="1..20"><Button/></Repeat></ListView>)"},
    {"over-panel-edge",
     R"(<Background image="theme/panel"/><Panel style="row" size="90,40"><Text at="10,center" text="Gia Cát Khổng Minh"/></Panel>)",
     "runs over",
     R"(<Background image="theme/panel"/><Panel style="row" size="300,40"><Text at="10,center" text="Gia Cát Khổng Minh"/></Panel>)"},
    // Words that end against a frame's border read as cut off by it, however much of the box lies beyond it.
    {"at-frame-side",
     R"(<Image style="window" at="100,80" size="300,120"/><Text anchor="1,0.5" at="397,140" text="Gia Cát Khổng Minh"/>)",
     "runs up to the side of the frame",
     R"(<Image style="window" at="100,80" size="300,120"/><Text anchor="1,0.5" at="370,140" text="Gia Cát Khổng Minh"/>)"},
    // A title's plate beside a board whose wing touches the board's corner; clear of it, or on its top edge as its
    // header, it is set down on purpose, and a stamp laid on an icon belongs to the icon, whatever it touches.
    {"plate-against-frame",
     R"(<Panel at="10,16" size="840,608" style="dark"/>)"
     R"(<Image name="title" at="902,top-38" anchor="center" image="art/plaque?text=Ngộ&amp;size=104,44"/>)",
     "touches the frame of",
     R"(<Panel at="10,16" size="840,608" style="dark"/>)"
     R"(<Image name="title" at="906,top-38" anchor="center" image="art/plaque?text=Ngộ&amp;size=96,42"/>)"
     R"(<Image name="header" at="430,624" anchor="center" image="art/plaque?text=Kỳ Ngộ&amp;size=160,44"/>)"
     R"(<Image style="window" at="450,150" size="300,60"/><Image image="theme/frame_white" at="470,215" size="70"/>)"
     R"(<Image name="stamp" at="565,232" anchor="center" image="art/stamp?text=Đã thu phục&amp;size=110,50"/>)"},
    // A cell's frame with an ornament in each corner: a name on the ornament's rows stands beside it, not over it.
    {"at-frame-side",
     R"(<Button image="ui_main/common_item/shop_frame_02" at="100,100" size="176,160"/>)"
     R"(<Text anchor="0,0.5" at="110,248" font="17" text="Rương Ngọc"/>)",
     "an ornament of the side of the frame",
     R"(<Button image="ui_main/common_item/shop_frame_02" at="100,100" size="176,160"/>)"
     R"(<Text anchor="0,0.5" at="120,248" font="17" text="Rương Ngọc"/>)"},
    // A goods name over its icon whose lower letters run into the icon's frame; a count laid on the frame's corner
    // reaches well into it on purpose.
    {"into-icon",
     R"(<Image image="theme/frame_white" at="400,200" size="90"/>)"
     R"(<Text anchor="0.5,0.5" at="445,296" text="Rương Ngọc"/>)",
     "runs into the picture of",
     R"(<Image image="theme/frame_white" at="400,200" size="90"/>)"
     R"(<Text anchor="0.5,0.5" at="445,304" text="Rương Ngọc"/><Text anchor="1,0" at="494,196" text="x50"/>)"},
    {"overlap", R"(<Button/><Button at="center+90,center"/>)", "overlaps",
     R"(<Button/><Button at="center+300,center"/>)"},
    {"overlap", R"(<Text text="Lưu Bị"/><Text at="center+20,center" text="Tào Tháo"/>)", "overlaps",
     R"(<Text text="Lưu Bị"/><Text at="center+200,center" text="Tào Tháo"/>)"},
    {"overlap", R"(<Text text="Lưu Bị"/><Button/>)", "overlaps", R"(<Button/><Text text="Mua"/>)"},
    {"scrolled-under",
     R"(<ScrollView size="100%,100%" direction="both"><Panel size="2000,1200"><Text at="820,1000" text="Đồng Quan"/>)"
     R"(</Panel></ScrollView><Button at="right-40,top-170"/>)",
     "stays while its view scrolls",
     R"(<ScrollView size="100%,100%" direction="both"><Panel size="2000,1200"><Text at="600,1000" text="Đồng Quan"/>)"
     R"(</Panel></ScrollView><Button at="right-40,top-170"/>)"},
    {"caption-room", R"(<Button image="theme/help" size="60,60" at="900,300" text="Chinh chiến"/>)",
     "touches the window's edge", R"(<Button image="theme/help" size="60,60" at="800,300" text="Chinh chiến"/>)"},
    {"caption-room",
     R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
     R"(<Button image="theme/help" size="60,60" at="370,300" text="Thần Tài"/>)",
     "touches",
     R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
     R"(<Button image="theme/help" size="60,60" at="420,300" text="Thần Tài"/>)"},
    // Captions that a drawer opened over them hides are not seen, however they stand.
    {"caption-room",
     R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
     R"(<Button image="theme/help" size="60,60" at="370,300" text="Thần Tài"/>)",
     "touches",
     R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
     R"(<Button image="theme/help" size="60,60" at="370,300" text="Thần Tài"/>)"
     R"(<Image image="theme/panel" at="0,0" size="600,640"/>)"},
    {"label-over-icon",
     R"(<Image image="theme/help" size="60,60" at="272,300" read="true"/>)"
     R"(<Image image="theme/help" size="60,60" at="336,300" read="true"/><Text at="304,300" text="Cấp 40 mở khoá"/>)",
     "spills over",
     R"(<Image image="theme/help" size="60,60" at="272,300" read="true"/>)"
     R"(<Image image="theme/help" size="60,60" at="336,300" read="true"/><Text at="304,250" text="Cấp 40 mở khoá"/>)"},
    // A card's bonus line laid across the head of the figure that stands on it; the line above his head keeps clear.
    {"over-figure",
     R"(<Image image="ui_main/Fashion/1.png" fit="stretch" at="351,200" size="258,236"/>)"
     R"(<Figure figure="hero60" at="480,262" scale="0.5"/><Text at="400,320" text="HP cơ bản toàn đội +3%"/>)",
     "lies over the figure",
     R"(<Image image="ui_main/Fashion/1.png" fit="stretch" at="351,200" size="258,236"/>)"
     R"(<Figure figure="hero60" at="480,262" scale="0.5"/><Text at="400,410" text="HP cơ bản toàn đội +3%"/>)"},
    // A figure cut by the window, as a fighter at a wide formation's end; one that a card's frame clips is the card's.
    {"figure-in-window", R"(<Figure figure="hero60" at="20,300"/>)", "edge cuts the figure",
     R"(<Figure figure="hero60" at="140,300"/>)"
     R"(<Panel at="850,300" size="110,200" clip="true"><Figure figure="hero60" at="100,40"/></Panel>)"},
    {"over-cover",
     R"(<Panel><Cover/><Button at="300,300"/></Panel><Panel stacked="true"><Text text="Lưu Bị"/></Panel>)",
     "is drawn over that cover",
     R"(<Panel stacked="true"><Text text="Lưu Bị"/></Panel><Panel><Cover/><Button at="300,300"/></Panel>)"},
    {"dialog-off-middle", R"(<Cover/><Panel style="window" at="40,center" size="560,300"/>)",
     "off the middle of the window", R"(<Cover/><Panel style="window" at="center,center" size="560,300"/>)"},
    {"notice-over",
     R"(<Text text="Lưu Bị"/><Panel name="tips" stacked="true"><Text at="center+10,center" text="Nhận Đồng"/></Panel>)",
     "lies over",
     R"(<Text at="100,100" text="Lưu Bị"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Image image="theme/frame_gold" read="true"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
     "lies over",
     R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,640"/>)"
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Image image="ui_main/RandomBox/title_get.png"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
     "lies over",
     R"(<Image image="ui_main/RandomBox/title_get.png" at="100,100"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)"},
    // A frame's picture whose art writes its title in a layer: the title is read, the rest of the picture is ground.
    {"notice-over",
     R"(<Image image="images/LimitGift/gift_bg_1.png" anchor="center" at="center,center"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,410" text="Nhận Đồng"/></Panel>)",
     "lies over the words that the art of",
     R"(<Image image="images/LimitGift/gift_bg_1.png" anchor="center" at="center,center"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,250" text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Image image="ui_main/common_btn/biaoti_beibao.png"/><Cover/>)"
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
     "lies over words that a cover dims",
     R"(<Image image="ui_main/common_btn/biaoti_beibao.png" at="100,100"/><Cover/>)"
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Text at="center-150,center" text="Lưu Bị"/><Panel name="tips" stacked="true">)"
     R"(<Panel><Sprite name="ground" image="ui_main/common_15.png"/><Text text="Nhận Đồng"/></Panel></Panel>)",
     "lies over",
     R"(<Text at="center-150,center+100" text="Lưu Bị"/><Panel name="tips" stacked="true">)"
     R"(<Panel><Sprite name="ground" image="ui_main/common_15.png"/><Text text="Nhận Đồng"/></Panel></Panel>)"},
    {"notice-over",
     R"(<Button text="Cửa hàng"/><Cover/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
     "lies over words that a cover dims",
     R"(<Button text="Cửa hàng"/><Cover/><Panel name="tips" stacked="true"><Text at="center,100" text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Text text="Lưu Bị"/><Panel name="tips"><Panel stacked="true"><Image style="tip" size="200,72"/>)"
     R"(<Text text="Nhận Đồng"/></Panel></Panel>)",
     "lies over",
     R"(<Text at="100,100" text="Lưu Bị"/><Panel name="tips"><Panel stacked="true"><Image style="tip" size="200,72"/>)"
     R"(<Text text="Nhận Đồng"/></Panel></Panel>)"},
    {"notice-over",
     R"(<Image image="theme/panel" at="0,top" size="960,60"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,570" text="Nhận Đồng"/></Panel>)",
     "across the edge",
     R"(<Image image="theme/panel" at="0,top" size="960,60"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,top-30" text="Nhận Đồng"/></Panel>)"},
    {"notice-over",
     R"(<Image image="theme/panel" at="center,center" size="600,400"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,110" text="Nhận Đồng"/></Panel>)",
     "across the edge",
     R"(<Image image="theme/panel" at="center,center" size="600,400"/>)"
     R"(<Panel name="tips" stacked="true"><Text at="center,200" text="Nhận Đồng"/></Panel>)"},
    {"notice-in-window",
     R"(<Panel name="tips" stacked="true"><Text at="900,300" text="Kích hoạt thời trang thành công"/></Panel>)",
     "is cut off by the window's edge",
     R"(<Panel name="tips" stacked="true"><Text at="center,300" text="Kích hoạt thời trang thành công"/></Panel>)"},
    {"notices-together",
     R"(<Panel name="tips" stacked="true"><Text at="200,100" text="Nhận Đồng"/><Text at="700,500" text="Nhận KC"/>)"
     R"(</Panel>)",
     "stand apart in 2 places",
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/><Text at="center,center+28" text="Nhận KC"/>)"
     R"(<Text at="center,center+56" text="Nhận Xu"/></Panel>)"},
    // However far apart, two gains on one row read as one line of two.
    {"notices-apart",
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/><Text at="center-60,center+28" text="Nhận KC"/>)"
     R"(<Text at="center+80,center+28" text="Nhận Xu"/></Panel>)",
     "read as one line",
     R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/><Text at="center,center+28" text="Nhận KC"/>)"
     R"(<Text at="center,center+56" text="Nhận Xu"/></Panel>)"},

    {"badge-place", R"(<Button><Image image="theme/red_dot" anchor="center" at="0,0"/></Button>)",
     "in the lower half of", R"(<Button><Image image="theme/red_dot" anchor="center" at="right,top"/></Button>)"},
    {"badge-place",
     R"(<Button at="center,top-4"><Image image="ui_main/common_item/new.png" at="right+10,top+14"/></Button>)",
     "lies outside the window; set it on its owner",
     R"(<Button at="center,top-0"><Image image="theme/red_dot" anchor="center" at="right,0"/></Button>)"},
    {"badge-place",
     R"(<ListView at="center,center" size="240,80"><Button><Image image="theme/red_dot" anchor="center" at="right,top"/>)"
     R"(</Button></ListView>)",
     "set it inside its owner's room",
     R"(<ListView at="center,center" size="240,80"><Button><Image image="theme/red_dot" anchor="center" at="right-16,top-16"/>)"
     R"(</Button></ListView>)"},
    // A point cut flat along its top by a few points, as a first tab's in a list that leaves no room above it.
    {"badge-place",
     R"(<ListView at="center,center" size="240,80"><Button><Image image="theme/red_dot" anchor="center")"
     R"( at="right-16,top-11"/></Button></ListView>)",
     "is cut off along its top by ListView in , 2.0 points",
     R"(<ListView at="center,center" size="240,80" padding="6"><Button><Image image="theme/red_dot" anchor="center")"
     R"( at="right-16,top-11"/></Button></ListView>)"},
    // A tab against the window's side whose point the side cuts flat by a point or two, as the hero screen's did.
    {"badge-place",
     R"(<Button at="right-0,center"><Image image="theme/red_dot" anchor="center" at="right-12,top-8"/></Button>)",
     "lies outside the window",
     R"(<Button at="right-0,center"><Image image="theme/red_dot" anchor="center" at="right-16,top-8"/></Button>)"},
    {"badge-place", R"(<Button><Image image="ui_main/common_item/new_word.png" at="right+120,center"/></Button>)",
     "lies off", R"(<Button><Image image="ui_main/common_item/new_word.png" at="0,top-12"/></Button>)"},

    // A row of entries: the point of the first lies half over the second, not on its own corner.
    {"badge-over",
     R"(<Row at="center,center" gap="2"><Button image="theme/help" size="60,60"><Image image="theme/red_dot")"
     R"( anchor="center" at="right,top-10"/></Button><Button image="theme/help" size="60,60"/></Row>)",
     "which it does not mark",
     R"(<Row at="center,center" gap="2"><Button image="theme/help" size="60,60"><Image image="theme/red_dot")"
     R"( anchor="center" at="right-10,top-10"/></Button><Button image="theme/help" size="60,60"/></Row>)"},
    // A name that runs up to its point: "Phương Viên●".
    {"badge-against-words",
     R"(<Row at="center,center" gap="0"><Text text="Phương Viên"/><Image image="theme/red_dot"/></Row>)",
     "reads as part of them",
     R"(<Row at="center,center" gap="8"><Text text="Phương Viên"/><Image image="theme/red_dot"/></Row>)"},
    // A tab whose point nicks the last letters of its own title, as the chat's "Chat riêng" did; at the corner of a tab
    // wide enough for both it stands clear.
    {"badge-against-words",
     R"(<Button style="tab" size="108,48" font="19" text="Chat riêng"><Image image="theme/red_dot" anchor="center")"
     R"( at="100,36"/></Button>)",
     "lies on the words of its own",
     R"(<Button style="tab" size="136,48" font="19" text="Chat riêng"><Image image="theme/red_dot" anchor="center")"
     R"( at="128,45"/></Button>)"},
    {"badge-off-picture",
     R"(<Button image="ui_main/common_btn/diaochanjiangli.png"><Image image="theme/red_dot" anchor="center")"
     R"( at="right-4,top-4"/></Button>)",
     "floats beside the picture",
     R"(<Button image="ui_main/common_btn/diaochanjiangli.png"><Image image="theme/red_dot" anchor="center")"
     R"( at="right-34,top-14"/></Button>)"},

    {"hidden-words", R"(<Text text="Lưu Bị"/><Panel style="panel" anchor="center" at="center,center" size="200,80"/>)",
     "is hidden under",
     R"(<Text text="Lưu Bị"/><Panel style="shade" anchor="center" at="center,center" size="200,80"/>)"},
    {"hidden-words",
     R"(<Text text="Lưu Bị"/><Image image="theme/panel_dark" anchor="center" at="center+30,center" size="80,80"/>)",
     "is hidden under",
     R"(<Text text="Lưu Bị"/><Image image="theme/frame_selected" anchor="center" at="center,center" size="200,80"/>)"},
    {"hidden-words",
     R"(<Button text="Nhận"/><Image image="theme/panel" anchor="center" at="center,center" size="240,90"/>)",
     "is hidden under",
     R"(<Panel style="row" anchor="center" at="center,center" size="200,60"><Text text="Lưu Bị"/></Panel>)"
     R"(<Panel style="dark" anchor="center" at="center,center" size="210,70"/>)"},
    // A drawer slid out from the window's side, as a friend list over a homestead, is a lid over the screen it covers.
    {"hidden-words", R"(<Text at="600,center" text="Chợ Kỳ Vật"/><Panel style="window" at="580,120" size="300,400"/>)",
     "is hidden under",
     R"(<Text at="680,center" text="Chợ Kỳ Vật"/><Panel style="window" at="660,120" size="300,400"/>)"},
    // A stock tag laid over the last letter of a long name, a small share of the whole name.
    {"hidden-words",
     R"(<Panel style="row" at="center,center" size="300,80"><Text style="name" at="82,top-14" maxWidth="200")"
     R"( text="Vân Trung Hạc"/><Image image="ui_main/Home/has_goods.png" at="right-8,top-6"/></Panel>)",
     "\"Vân Trung Hạc\" is hidden under",
     R"(<Panel style="row" at="center,center" size="300,80"><Text style="name" at="82,top-14" maxWidth="200")"
     R"( text="Vân Trung Hạc"/><Image image="ui_main/Home/has_goods.png" at="right-10,10"/></Panel>)"},
    // A tag laid over a name hides its letters, which is the words' fault to report, and only theirs: beside the
    // name, it would touch it.
    {"hidden-words",
     R"(<Text at="300,300" anchor="0,0" text="Từ Thứ"/><Image image="ui_main/Home/has_goods.png" at="330,302"/>)",
     "is hidden under",
     R"(<Text at="300,300" anchor="0,0" text="Từ Thứ"/><Image image="ui_main/Home/has_goods.png" at="400,302"/>)"},
    // A tag whose picture writes its word, cut by a ring laid over its end; a frame's open middle lets it show.
    {"hidden-words",
     R"(<Image image="ui_main/GameStage/bossflag"/>)"
     R"(<Image image="theme/panel_dark" anchor="center" at="center+24,center" size="40,80"/>)",
     "is hidden under",
     R"(<Image image="ui_main/GameStage/bossflag"/>)"
     R"(<Image image="theme/frame_selected" anchor="center" at="center,center" size="120,80"/>)"},
    // A prompt stacked over a map hides the name of a level on its plate, though the map scrolls; clear of it, it
    // hides nothing.
    {"hidden-words",
     R"(<ScrollView size="100%,300" direction="horizontal"><Panel size="2000,300"><Panel style="row" at="300,100")"
     R"( size="200,50"><Text at="center,center" text="Trại Bình Nguyên"/></Panel></Panel></ScrollView>)"
     R"(<Panel stacked="true" at="240,250" size="400,130"><Panel style="dark" size="100%"/></Panel>)",
     "\"Trại Bình Nguyên\" is hidden under",
     R"(<ScrollView size="100%,300" direction="horizontal"><Panel size="2000,300"><Panel style="row" at="300,100")"
     R"( size="200,50"><Text at="center,center" text="Trại Bình Nguyên"/></Panel></Panel></ScrollView>)"
     R"(<Panel stacked="true" at="240,440" size="400,130"><Panel style="dark" size="100%"/></Panel>)"},
    // A stacked shade that its row lays over the whole of it veils the row on purpose; a prompt laid over the whole
    // row hides it.
    {"hidden-words",
     R"(<Panel style="row" at="300,100" size="200,50"><Text at="center,center" text="Lưu Bị"/></Panel>)"
     R"(<Panel stacked="true" at="290,90" size="220,70"><Panel style="dark" size="100%"/></Panel>)",
     "\"Lưu Bị\" is hidden under",
     R"(<Panel style="row" at="300,100" size="200,50"><Text at="center,center" text="Lưu Bị"/>)"
     R"(<Panel style="dark" size="100%" stacked="true"/></Panel>)"},
    // A stage beyond a map's edge, its tag peeking in; in view, the tag is whole.
    {"cut-words",
     R"(<ScrollView size="400,200" direction="horizontal"><Panel size="1200,200"><Panel at="380,50" size="110,80">)"
     R"(<Button image="theme/help" at="30,0" size="80,80"/><Image image="ui_main/GameStage/bossflag" at="-20,10")"
     R"( size="144,60"/>)"
     R"(</Panel></Panel></ScrollView>)",
     "shows a sliver at the edge of",
     R"(<ScrollView size="400,200" direction="horizontal"><Panel size="1200,200"><Panel at="250,50" size="110,80">)"
     R"(<Button image="theme/help" at="30,0" size="80,80"/><Image image="ui_main/GameStage/bossflag" at="-20,10")"
     R"( size="144,60"/>)"
     R"(</Panel></Panel></ScrollView>)"},
    {"contrast", R"(<Panel style="row"><Text text="Lưu Bị" on="dark" color="#f0c040"/></Panel>)", "hard to read",
     R"(<Panel style="dark"><Text text="Lưu Bị" on="dark" color="#f0c040"/></Panel>)"},
    {"contrast", R"(<Image image="theme/row" size="300,80"/><Text text="Lưu Bị"/>)", "over a light picture",
     R"(<Image image="theme/panel_dark" size="300,80"/><Text text="Lưu Bị"/>)"},
    {"contrast",
     R"(<Image image="theme/row" size="300,80"/>)"
     R"(<RichText on="light" text="Cần &lt;color:#ff9600&gt;50&lt;/color&gt; vàng" color="#512f1e" outline="#4a2a00"/>)",
     "a darker shade",
     R"(<Image image="theme/row" size="300,80"/>)"
     R"(<RichText on="light" text="Cần &lt;color:#b85a00&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)"},
    {"contrast",
     R"(<Image image="theme/row" size="300,80"/>)"
     R"(<RichText text="Cần &lt;color:#ff9600&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)",
     "over a light picture", R"(<Panel style="row"><Text text="Lưu Bị" on="light" color="#8a1a10"/></Panel>)"},
    {"pictured-words", R"(<Image image="test/pale_tag?text=Tìm"/>)", "hard to read on its ground",
     R"(<Image image="ui_main/UpgradePicture/get.png"/>)"},
    // Words that a picture writes on clear ground stand on the parchment behind them.
    {"contrast",
     R"(<Panel style="row" size="300,80"><Image image="art/caption?text=Lưu Bị&amp;color=#fff8e0" scale="0.6"/></Panel>)",
     "on clear ground",
     R"(<Panel style="row" size="300,80"><Image image="art/caption?text=Lưu Bị&amp;color=#512f1e" scale="0.6"/></Panel>)"},
    // A cloud bank cut to a small box drifts as a block with straight sides; a portrait is set in its frame.
    {"cut-art", R"(<Image image="ui_main/Guild/cloud?svg=stage#clouds" at="200,200"/>)", "is cut off by its box",
     R"(<Image image="ui_main/Guild/cloud" at="200,200"/><Image image="theme/frame_white" at="500,200" size="100"/>)"
     R"(<Image image="images/card/100010/13.png" at="500,200" size="90"/>)"},
    // A button's face is a drawing too; a nine-sliced button's straight sides are its own.
    {"cut-art", R"(<Button image="ui_main/Guild/cloud?svg=stage#clouds" at="200,200"/>)", "is cut off by its box",
     R"(<Button image="ui_main/common_9.png" at="200,200"/><Button at="600,200" text="Nhận"/>)"},
    // A sprite's drawing too: a head icon ends in a straight line across its shoulders where no frame holds it.
    {"cut-art", R"(<Sprite image="images/card/130/11" at="200,200"/>)", "is cut off by its box",
     R"(<Sprite image="ui_main/Guide/head_130" at="200,200"/>)"},
    // A nine-sliced face keeps its rounded corners at their size however wide it is drawn.
    {"badge-off-picture",
     R"(<Button image="theme/pill" size="300,40"><Image image="theme/red_dot" anchor="center" at="right+10,top+10"/></Button>)",
     "floats beside the picture",
     R"(<Button image="theme/pill" size="300,40"><Image image="theme/red_dot" anchor="center" at="right-20,top+10"/></Button>)"},
};

// Words that a layer of a picture writes are judged though the picture's own rule names no text.
TEST_F(Audit, PicturedWordsAreJudgedInTheLayersThatWriteThem) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "art");
    writeFileAtomically(folder.path() / "art/plates.json", R"({
      "t/plate": {"size": [100, 40], "color": "#ffd8cc", "layers": [
        {"use": "art/button", "text": "", "color": "$color"},
        {"use": "art/caption", "text": "Tìm", "box": [5, 30, 90, 40]}]}})");
    addSearchPath(folder.path());
    show(R"(<Image image="t/plate"/>)");
    EXPECT_THAT(audit::runRule("pictured-words", *scene), ElementsAre(HasSubstr("hard to read on its ground")));
    scene->removeAllChildren();
    show(R"(<Image image="t/plate?color=#8a1a10"/>)");
    EXPECT_THAT(audit::runRule("pictured-words", *scene), IsEmpty());
}

// A mark that pulses without end is judged as at the pulse's height, whatever the moment: looked at in the trough, a
// readable one passes, and one faint even at its height still fails; it is left at the opacity it had. Words on it
// are read at its low too: white words on a red tag that pulses over a light row are lost there. A mark faded in
// passing is not judged.
TEST_F(Audit, AMarkThatPulsesIsJudgedAtThePulsesHeight) {
    struct PulseCase {
        const char* rule;
        const char* layout;
        bool faulty;
        const char* mark = "mark";
        int height = 255;  // of the pulse's opacity
    };
    const PulseCase cases[] = {
        {"pictured-words", R"(<Image name="mark" image="test/pale_tag?text=Tìm" opacity="88"/>)", true},
        {"pictured-words", R"(<Image name="mark" image="ui_main/common_item/siliaoNotice.png" opacity="0"/>)", false},
        {"contrast",
         R"(<Panel name="plate" style="row" size="300,80"><Image name="mark" image="art/tag?text=&amp;color=#8a1a10" size="300,80" )"
         R"(opacity="88"/><Text text="Khảm" on="dark" color="#ffffff"/></Panel>)",
         true, "plate.mark"},
        {"contrast",
         R"(<Panel name="plate" style="row" size="300,80"><Image name="mark" image="art/tag?text=&amp;color=#8a1a10" )"
         R"(size="300,80" opacity="20"/><Text text="Khảm" on="dark" color="#ffffff"/></Panel>)",
         true, "plate.mark", 60},
    };
    for (const PulseCase& each : cases) {
        scene->removeAllChildren();
        Node* mark = show(each.layout)->at(each.mark);
        const int trough = mark->getOpacity();
        mark->runAction(act::repeatForever(act::sequence({act::fadeTo(1, trough), act::fadeTo(1, each.height)})));
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(Not(IsEmpty())) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule(each.rule, *scene), judged) << each.layout;
        EXPECT_EQ(mark->getOpacity(), trough) << each.layout;
    }
    scene->removeAllChildren();
    show(R"(<Image image="test/pale_tag?text=Tìm" opacity="88"/>)");
    EXPECT_THAT(audit::runRule("pictured-words", *scene), IsEmpty()) << "faded in passing";
}

// Words are read by the colour that they are drawn in: at every moment of a pulse, its low included, whether they pulse
// with their plate or only the plate does, and at the opacity that they are faded to. A plate that pulses over a dark
// socket keeps its words readable at its low; one that blinks out with its words shows nothing to read.
TEST_F(Audit, WordsAreJudgedAsDrawnAtAPulsesLowAndWhenFaded) {
    struct DrawnCase {
        const char* what;
        const char* socket;           // the ground under the plate
        const char* pulsing;          // the node that pulses, from its trough to full opacity; none: nothing pulses
        int trough;                   // of the pulse's opacity, or the words' own where nothing pulses
        const char* fault = nullptr;  // none: readable
    };
    constexpr const char* faintest = "\"Tìm\", at its pulse's faintest,";
    const DrawnCase cases[] = {
        {"the plate and its words pulse over a pale panel", "#f4d8c8", "socket.plate", 88, faintest},
        {"only the plate pulses over a pale panel", "#f4d8c8", "socket.plate.tag", 88, faintest},
        {"only the plate pulses over a dark socket", "#1e1a18", "socket.plate.tag", 88},
        {"the plate and its words blink out", "#f4d8c8", "socket.plate", 0},
        {"words faded to a quarter on their plate", "#f4d8c8", nullptr, 60, "\"Tìm\" is"},
        {"words faded a little on their plate", "#f4d8c8", nullptr, 235},
    };
    for (const DrawnCase& each : cases) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<Panel name="socket" color="{}" size="400,120"><Panel name="plate" size="300,80"><Panel name="tag" )"
            R"(color="#8a1a10" )"
            R"(size="300,80"/><Text name="words" text="Tìm" on="dark" color="#ffffff" font="24"/></Panel></Panel>)",
            each.socket));
        if (each.pulsing) {
            Node* pulsing = root->at(each.pulsing);
            pulsing->setOpacity(each.trough);
            pulsing->runAction(act::repeatForever(act::sequence({act::fadeTo(1, each.trough), act::fadeIn(1)})));
        } else {
            root->at("socket.plate.words")->setOpacity(each.trough);
        }
        const std::vector<std::string> faults = audit::runRule("contrast", *scene);
        if (each.fault)
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.what;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.what;
    }
    // So are the words that a caption's art writes over a plate: where the caption pulses with its plate, what shows
    // through both at their low is the pale panel's; where only the plate pulses, over a dark socket, they read; where
    // both blink out, as a "new" mark does, nothing is left to read.
    const struct {
        const char* socket;
        const char* pulsing;
        int trough;
        bool faulty;
    } captions[] = {{"#f4d8c8", "socket.plate", 88, true},
                    {"#1e1a18", "socket.plate.tag", 88, false},
                    {"#f4d8c8", "socket.plate", 0, false}};
    for (const auto& [socket, pulsing, trough, faulty] : captions) {
        scene->removeAllChildren();
        Panel* root = show(fmt::format(
            R"(<Panel name="socket" color="{}" size="400,120"><Panel name="plate" size="300,80"><Panel name="tag" )"
            R"(color="#7a1a10" size="300,80"/><Image image="art/caption?text=Tìm&amp;color=#ffffff" scale="0.8" )"
            R"(at="20,20"/></Panel></Panel>)",
            socket));
        root->at(pulsing)->runAction(act::repeatForever(act::sequence({act::fadeTo(1, trough), act::fadeIn(1)})));
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged =
            faulty ? Judged(ElementsAre(HasSubstr("at its pulse's faintest, writes"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged)
            << pulsing << " down to " << trough << " over " << socket;
    }
}

// A copy of a stage's button that the tutorial lays over it, above its frame, leaves out the tag that the screen draws
// over the button's corner, and its face cuts the tag; a tag that rides on the button is copied with it.
TEST_F(Audit, ACopyCutsTheWordsThatItsScreenDrawsOverWhatItCopies) {
    const auto judge = [&](const char* stage) {
        scene->removeAllChildren();
        auto* original = show(stage)->at<Widget>("stage");
        auto* copy = dynamic_cast<Widget*>(original->clone());
        show(R"(<Cover opacity="0"/>)")->addChild(copy);
        auditAsCopyOf(*copy, *original);
        return audit::runRule("cut-by-copy", *scene);
    };
    EXPECT_THAT(judge(R"(<Button name="stage" image="ui_main/GameStage/iconbg_1.png" at="400,300"/>)"
                      R"(<Image name="bossflag" image="ui_main/GameStage/bossflag" at="392,400"/>)"),
                ElementsAre(AllOf(HasSubstr("bossflag"), HasSubstr("is cut by"))));
    EXPECT_THAT(judge(R"(<Button name="stage" image="ui_main/GameStage/iconbg_1.png" at="400,300">)"
                      R"(<Image image="ui_main/GameStage/bossflag" at="-8,top-4"/></Button>)"),
                IsEmpty());
    EXPECT_THAT(judge(R"(<Button name="stage" image="ui_main/GameStage/iconbg_1.png" at="400,300"/>)"
                      R"(<Image image="ui_main/GameStage/bossflag" at="300,300"/>)"),
                IsEmpty());
}

// A copy that the tutorial lays over a button, above its frame, stands bright over a dialog that came up over the
// button since, as if it were the dialog's own; a copy with no dialog between, or of the dialog's own button, does not.
TEST_F(Audit, ACopyOverADialogThatDimsWhatItCopiesIsRefused) {
    constexpr const char* screen = R"(<Button name="mail" image="ui_main/common/btn_round" at="100,500"/>)";
    constexpr const char* dialog = R"(<Cover/><Window frameName="box" at="center,center" size="500,300">)"
                                   R"(<Button name="ok" style="primary" text="Đồng ý" at="center,40"/></Window>)";
    const auto judge = [&](bool withDialog, const char* copied) {
        scene->removeAllChildren();
        show(screen);
        if (withDialog) show(dialog);
        auto* original = scene->findDescendant(copied);
        auto* copy = dynamic_cast<Widget*>(original->clone());
        show(R"(<Cover opacity="0"/>)")->addChild(copy);
        copy->setPosition(original->getParent()->convertToWorldSpace(original->getPosition()));
        auditAsCopyOf(*copy, *original);
        return audit::runRule("copy-over-dialog", *scene);
    };
    EXPECT_THAT(judge(true, "mail"), ElementsAre(HasSubstr("whose cover dims what it copies")));
    EXPECT_THAT(judge(false, "mail"), IsEmpty());
    EXPECT_THAT(judge(true, "ok"), IsEmpty());
}

// A mark that grows in from nothing, or pulses in size, is judged at its full size: small at the moment looked at, it
// still lies over the words beside its owner. A ring that spreads as it fades away is not judged at its largest. The
// mark is left at the size it had.
TEST_F(Audit, AMarkThatGrowsIsJudgedAtItsFullSize) {
    struct GrowthCase {
        const char* how;
        Action growth;
        bool faulty;
    };
    const GrowthCase cases[] = {
        {"grows in", act::scaleTo(0.3, 1), true},
        {"grows in late, eased and sped",
         act::sequence({act::delay(1), act::speed(act::easeSineOut(act::scaleTo(0.6, 1)), 2)}), true},
        {"grows in with a fade in", act::spawn({act::fadeIn(0.3), act::scaleTo(0.3, 1)}), true},
        {"pulses from nothing", act::repeatForever(act::sequence({act::scaleTo(0.5, 1), act::scaleTo(0.5, 0.01)})),
         true},
        {"spreads as it fades away", act::repeatForever(act::spawn({act::fadeOut(1), act::scaleTo(1, 1)})), false},
        {"shrinks away", act::scaleTo(0.3, 0), false},
    };
    for (const GrowthCase& each : cases) {
        scene->removeAllChildren();
        Node* mark =
            show(
                R"(<Row at="center,center" gap="2"><Button image="theme/help" size="60,60">)"
                R"(<Image name="dot" )"
                R"(image="theme/red_dot" anchor="center" at="right,center"/></Button><Text text="Nhận thưởng"/></Row>)")
                ->findDescendant("dot");
        mark->setScale(0.01);
        mark->runAction(each.growth);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("Nhận thưởng"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("badge-over", *scene), judged) << each.how;
        EXPECT_EQ(mark->getScaleX(), 0.01) << each.how;
    }
}

// A control that swells by a factor, or overshoots its size on its way in, is judged at the largest size it shows:
// a button that stands clear of the window's edge at its rest leaves the window as it swells. One that shrinks in to
// its size is judged at that size.
TEST_F(Audit, AControlIsJudgedAtTheLargestSizeThatItPulsesOrOvershootsTo) {
    struct MotionCase {
        const char* how;
        double from;
        Action motion;
        bool faulty;
    };
    const Action pulse = act::repeatForever(act::sequence({act::scaleBy(0.6, 1.08), act::scaleBy(0.6, 1 / 1.08)}));
    const MotionCase cases[] = {
        {"stands still", 1, act::delay(5), false},
        {"pulses by a factor", 1, pulse, true},
        {"pulses by a factor after growing in", 0.01, act::sequence({act::scaleTo(0.2, 1), pulse}), true},
        {"shrinks by a factor and back", 1,
         act::repeat(act::sequence({act::scaleBy(0.2, 0.9), act::scaleBy(0.2, 1 / 0.9)}), 3), false},
        {"grows in", 0.01, act::scaleTo(0.3, 1), false},
        {"overshoots as it grows in", 0.01, act::easeBackOut(act::scaleTo(0.3, 1)), true},
        {"springs in", 0.01, act::easeElasticOut(act::scaleTo(0.5, 1)), true},
        {"springs in, late and sped", 0.01,
         act::sequence({act::delay(1), act::speed(act::easeElasticOut(act::scaleTo(0.5, 1)), 2)}), true},
        {"eases in without overshooting", 0.01, act::easeSineOut(act::scaleTo(0.3, 1)), false},
        {"shrinks in to its size as it fades in", 3, act::spawn({act::fadeIn(0.2), act::scaleTo(0.3, 1)}), false},
        {"shrinks to a size that the window cuts", 3, act::scaleTo(0.3, 1.5), true},
    };
    for (const MotionCase& each : cases) {
        scene->removeAllChildren();
        Node* button =
            show(R"(<Button name="btn" anchor="center" at="right-102,center" size="200,60" text="Nhận thưởng"/>)")
                ->findDescendant("btn");
        button->setScale(each.from);
        button->runAction(each.motion);
        director::step(0.1);
        const double now = button->getScaleX();
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("outside the window"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("outside-window", *scene), judged) << each.how;
        EXPECT_EQ(button->getScaleX(), now) << each.how;
    }
}

// A gain line within a frame keeps the faint ends of its ground off the frame's edge, and all of it as it popped in
// larger in its first moments, which the game tells the audit (`auditAsPoppingIn`): the frame's right edge stands
// between where its darkened ground ends, where its faint end ends, and where that faint end reached as it popped in.
TEST_F(Audit, ANoticeKeepsItsFaintEndsOffAFramesEdgeAndAsItPoppedIn) {
    struct EdgeCase {
        const char* how;
        double edge;  // of the frame's right edge, from 0 where the darkened ground ends to 1 where the faint end does
        bool pops;
        bool faulty;
    };
    const EdgeCase cases[] = {
        {"beyond its faint end", 1.1, false, false},
        {"across its faint end", 0.5, false, true},
        {"beyond its faint end as it rests, across it as it popped in", 1.1, true, true},
        {"beyond its faint end as it popped in", 3, true, false},
    };
    for (const EdgeCase& each : cases) {
        scene->removeAllChildren();
        auto* layer = scene->add<Node>();
        layer->setName(std::string(noticeLayerName));
        layer->setStacked(true);
        auto* tip = layer->add<Node>();
        tip->setPosition({480, 320});
        tip->add<Sprite>("ui_main/common_15.png")->setName(std::string(noticeGroundName));
        const auto* words = tip->add<Text>("Hiện chưa vào đội");
        if (each.pops) auditAsPoppingIn(*tip, 1.2);
        const Rect darkened = noticeBox(*words), drawn = noticeDrawn(*words);
        ASSERT_GT(drawn.right(), darkened.right() + 10) << "the ground fades out beyond its darkened middle";
        const double right = darkened.right() + each.edge * (drawn.right() - darkened.right());
        auto* frame = make<ImageView>("theme/panel");
        frame->setAnchorPoint(0, 0);
        frame->setPosition({20, 150});
        frame->setContentSize({right - 20, 340});
        scene->addChild(frame, -1);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("across the edge"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("notice-over", *scene), judged) << each.how;
    }
}

// A notice keeps off what the game keeps notices off (`keepNoticesOff`), as the city's chat box, judged as a player
// sees it: over such a box, but not over one that a screen's cover hides, nor over one at its pulse's height only.
TEST_F(Audit, ANoticeKeepsOffWhatTheGameKeepsNoticesOffWhereItShows) {
    struct KeptCase {
        const char* how;
        const char* layout;
        bool faulty;
    };
    const char* notice = R"(<Panel name="tips" stacked="true"><Text at="center,center" text="Nhận Đồng"/></Panel>)";
    const KeptCase cases[] = {
        {"over the box", R"(<Image name="kept" image="theme/panel" at="center,center" size="120,40"/>)", true},
        {"beside it", R"(<Image name="kept" image="theme/panel" at="center,100" size="120,40"/>)", false},
        {"over it under a cover",
         R"(<Image name="kept" image="theme/panel" at="center,center" size="120,40"/><Cover/>)", false},
    };
    for (const KeptCase& each : cases) {
        scene->removeAllChildren();
        const Panel* root = show(std::string(each.layout) + notice);
        keepNoticesOff(*root->findDescendant("kept"));
        const auto judged = audit::runRule("notice-over", *scene);
        if (each.faulty) {
            EXPECT_THAT(judged, ElementsAre(HasSubstr("which notices keep off"))) << each.how;
        } else {
            EXPECT_THAT(judged, IsEmpty()) << each.how;
        }
    }
    // One that swells in its pulse is kept clear of at its largest, where the audit judges it.
    scene->removeAllChildren();
    Node* pulsing =
        show(R"(<Image name="kept" image="theme/panel" at="center,100" size="120,40"/>)")->findDescendant("kept");
    keepNoticesOff(*pulsing);
    const Rect rest = keptRooms().back();
    pulsing->runAction(act::repeatForever(act::sequence({act::scaleTo(0.1, 1.3), act::scaleTo(0.1, 1)})));
    const Rect kept = keptRooms().back();
    EXPECT_NEAR(kept.width, rest.width * 1.3, 0.5);
    EXPECT_NEAR(kept.center().y, rest.center().y, 0.5);
}

// A notice may rise over a bubble that fades under it, but only once it has begun to fade: the bubble shown whole under
// the notice's ground is read, and the notice lies over its words, as over those of a walker's bubble.
TEST_F(Audit, ANoticeLiesOverABubbleThatFadesUnderItUntilItBeginsToFade) {
    for (const bool walks : {false, true}) {
        scene->removeAllChildren();
        Panel* screen = show(fmt::format(
            R"(<Panel name="walker" stacked="{}" at="0,0" size="960,640"><Node name="speech"><Image name="bubble")"
            R"( image="theme/bubble" at="center,center" size="200,80"/><Text at="center,center")"
            R"( text="Ải tinh anh có hồn tướng đấy."/></Node></Panel>)"
            R"(<Panel name="tips" stacked="true"><Text at="center,center" text="Vào nhanh"/></Panel>)",
            walks));
        Node* speech = screen->at("walker.speech");
        auditAsSpeech(*speech);
        fadeUnderNotices(*speech, [] {});
        EXPECT_THAT(audit::runRule("notice-over", *scene), ElementsAre(HasSubstr("lies over"))) << walks;
        speech->setOpacity(200);  // fading
        EXPECT_THAT(audit::runRule("notice-over", *scene), IsEmpty()) << walks;
    }
}

// A notice that pops in and fades away between two looks is judged all the same, as it popped in, against the scene of
// that moment: over a word, or over it only at its popped size, the next look refuses it once; clear of it, none does.
TEST_F(Audit, ANoticeThatComesAndGoesBetweenTwoLooksIsJudgedAsItPoppedIn) {
    struct PopCase {
        const char* how;
        double gap;  // between the word and the notice at rest, in the notice's heights; below 0, they overlap
        bool faulty;
    };
    const PopCase cases[] = {
        {"over the word", -1, true},
        {"clear of it at rest, over it as it popped in", 0.25, true},
        {"clear of it", 3, false},
    };
    for (const PopCase& each : cases) {
        scene->removeAllChildren();
        auto* word = scene->add<Text>("Lưu Bị");
        word->setPosition({480, 360});
        auto* layer = scene->add<Node>();
        layer->setName(std::string(noticeLayerName));
        layer->setStacked(true);
        auto* tip = layer->add<Node>();
        tip->add<Sprite>("ui_main/common_15.png")->setName(std::string(noticeGroundName));
        const Rect resting = noticeBox(*tip->add<Text>("Hiện chưa vào đội"));  // about the tip's place
        tip->setPosition({480, word->worldBox().y - resting.top() - each.gap * resting.height});
        tip->setScale(2);
        tip->runAction(act::sequence({act::scaleTo(0.1, 1), act::delay(0.7), act::fadeOut(0.5), act::removeSelf()}));
        auditAsPoppingIn(*tip, 2);
        game.wait(2);
        ASSERT_TRUE(layer->children().empty()) << each.how;
        std::string faults;
        try {
            game.look("popped");
        } catch (const Error& error) {
            faults = error.what();
        }
        if (each.faulty) {
            EXPECT_THAT(faults, HasSubstr("as it popped in: notice-over: the notice")) << each.how;
            EXPECT_NO_THROW(game.look("popped")) << each.how << ": told once";
        } else {
            EXPECT_THAT(faults, IsEmpty()) << each.how;
        }
    }
}

// A speaker who slides in from beyond the window's edge, as a story's does, is judged where he comes to rest while he
// slides, and where he stands once he has stopped: one left beyond the edge, or stopped short of his place, is out.
TEST_F(Audit, ASpeakerThatSlidesInIsJudgedWhereHeComesToRestWhileHeSlides) {
    struct SlideCase {
        const char* how;
        double from, to;  // design points: where he stands, across the window's left edge, and comes to rest
        double seconds;   // after the slide began; none, stopped at once
        bool faulty;
    };
    const SlideCase cases[] = {
        {"at the start of his slide", -30, 100, 0, false},
        {"halfway", -30, 100, 0.1, false},
        {"once he stands in his place", -30, 100, 0.3, false},
        {"sliding to a place across the edge", -330, -30, 0.1, true},
        {"stopped across the edge, short of his place", -30, 100, -1, true},
    };
    for (const SlideCase& each : cases) {
        scene->removeAllChildren();
        Node* speaker = show(fmt::format(R"(<Panel name="speaker" at="{},300" size="80,40">)"
                                         R"(<Text at="0,0" text="Lưu Bị"/></Panel>)",
                                         each.from))
                            ->findDescendant("speaker");
        const Vec2 rest{speaker->getPositionX() + each.to - each.from, speaker->getPositionY()};
        speaker->runAction(act::moveTo(0.2, rest));
        auditAsSlidingTo(*speaker, rest);
        if (each.seconds < 0) speaker->stopAllActions();
        director::step(std::max(each.seconds, 0.0));
        const Vec2 now = speaker->getPosition();
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("outside the window"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("outside-window", *scene), judged) << each.how;
        EXPECT_EQ(speaker->getPosition(), now) << each.how;
    }
}

// An entry that sways, as the city's do after a rest, is judged through its whole swing, at whatever moment the audit
// lands: its caption keeps off the window's edge at the far end of a swing as well as at rest, and the captions of
// entries that sway in step keep apart from each other.
TEST_F(Audit, AnEntryThatSwaysIsJudgedThroughItsWholeSwing) {
    const Action sway = act::repeatForever(
        act::sequence({act::delay(5), act::easeSineOut(act::rotateTo(0.8, 10)), act::easeSineIn(act::rotateTo(0.75, 0)),
                       act::easeSineOut(act::rotateTo(0.7, -7)), act::easeSineIn(act::rotateTo(0.65, 0))}));
    struct SwayCase {
        const char* layout;
        bool faulty;
    };
    const SwayCase cases[] = {
        {R"(<Button name="a" image="theme/help" anchor="center" size="92,100" scale="0.6" at="right-40,300" text="Hoạt động" font="20"/>)",
         true},
        {R"(<Button name="a" image="theme/help" anchor="center" size="92,100" scale="0.6" at="right-48,300" text="Hoạt động" font="20"/>)",
         false},
        {R"(<Button name="a" image="theme/help" anchor="center" size="92,100" scale="0.6" at="300,300" text="Hoạt động" font="20"/>)"
         R"(<Button name="b" image="theme/help" anchor="center" size="92,100" scale="0.6" at="390,300" text="Nạp đầu" font="20"/>)",
         false},
    };
    for (const SwayCase& each : cases) {
        scene->removeAllChildren();
        show(each.layout);
        for (const char* name : {"a", "b"}) {
            if (Node* entry = scene->findDescendant(name)) entry->runAction(sway);
        }
        Node* entry = scene->findDescendant("a");
        double elapsed = 0;
        for (const double moment : {0.1, 5.4, 5.8, 6.6, 7.2}) {
            director::step(moment - elapsed);
            elapsed = moment;
            const double rotation = entry->getRotation();
            using Judged = testing::Matcher<std::vector<std::string>>;
            const Judged judged =
                each.faulty ? Judged(ElementsAre(HasSubstr("touches the window's edge"))) : Judged(IsEmpty());
            EXPECT_THAT(audit::runRule("caption-room", *scene), judged) << each.layout << " at " << moment;
            EXPECT_EQ(entry->getRotation(), rotation) << "turned back as it stood, at " << moment;
        }
    }
}

// The captions of entries that sway in step are measured as they are drawn, square to the entries, not by the upright
// boxes that hold them turned: names 13 points apart at rest keep that room through the swing, names 10 apart are
// refused. Still words below a swaying caption and past its end are measured square to each, and stand apart.
TEST_F(Audit, SwayingCaptionsAreMeasuredAsTheyAreDrawn) {
    const Action sway = act::repeatForever(act::sequence({act::rotateTo(0.8, 10), act::rotateTo(0.8, -7)}));
    struct Case {
        const char* next;  // beside the swaying entry
        double gap;        // points from its caption's end to the next words, at rest
        double below;      // points from its caption's foot down to the next words' top; 0: level with it
        bool refused;
    };
    const std::string entry =
        R"(<Button name="a" image="theme/help" anchor="center" size="92,100" scale="0.6" at="300,300" text="Hoạt động" font="20"/>)";
    const std::string swayingNext =
        R"(<Button name="b" image="theme/help" anchor="center" size="92,100" scale="0.6" at="400,300" text="Nạp đầu" font="20"/>)";
    const std::string stillNext = R"(<Text name="b" anchor="center" at="400,200" text="Chợ Đen" font="20"/>)";
    for (const auto& [next, gap, below, refused] :
         std::initializer_list<Case>{{"swaying", 13, 0, false}, {"swaying", 10, 0, true}, {"still", 6, 6, false}}) {
        scene->removeAllChildren();
        const bool sways = next == std::string_view("swaying");
        show(entry + (sways ? swayingNext : stillNext));
        auto* a = dynamic_cast<Button*>(scene->findDescendant("a"));
        Node* b = scene->findDescendant("b");
        const Rect caption = a->toWorld().apply(a->captionBox());
        const auto* nextButton = dynamic_cast<const Button*>(b);
        const Rect words = nextButton ? b->toWorld().apply(nextButton->captionBox()) : b->worldBox();
        const double drop = below == 0 ? caption.y - words.y : caption.y - below - words.top();
        b->setPosition(b->getPosition() + Vec2(caption.right() + gap - words.x, drop));
        a->runAction(sway);
        if (sways) b->runAction(sway);
        const std::vector<std::string> found = audit::runRule("caption-room", *scene);
        if (refused) {
            EXPECT_THAT(found, testing::Contains(HasSubstr("touches"))) << next << " " << gap;
        } else {
            EXPECT_THAT(found, IsEmpty()) << next << " " << gap;
        }
    }
}

// Entries that sway, as the city's wall does, are judged against each other as they rest: at a swing's peak the upright
// box of a turned caption reaches over the entry beside it where its letters do not. One turned for good is judged as
// it stands, and one that lies over its neighbour at rest is refused however it sways.
TEST_F(Audit, EntriesThatSwayDoNotOverlapByTheirTurnedBoxes) {
    const Action sway = act::repeatForever(act::sequence({act::rotateTo(0.8, 10), act::rotateTo(0.8, -7)}));
    struct Case {
        double gap;  // points from the next entry's name to the caption, at rest
        bool sways, refused;
    };
    for (const auto& [gap, sways, refused] :
         std::initializer_list<Case>{{2, true, false}, {2, false, true}, {-12, true, true}}) {
        scene->removeAllChildren();
        show(R"(<Panel><Button name="a" image="theme/help" anchor="center" size="60,60" at="400,300">)"
             R"(<Text name="caption" anchor="center" at="30,-14" text="Nạp đầu ngày" font="20"/></Button>)"
             R"(<Text name="next" anchor="center" at="300,256" text="Tầm bảo" font="20"/></Panel>)");
        Node* entry = scene->findDescendant("a");
        Node* next = scene->findDescendant("next");
        const Rect caption = scene->findDescendant("caption")->worldBox();
        next->setPositionX(next->getPositionX() + caption.x - gap - next->worldBox().right());
        if (sways) entry->runAction(sway);
        entry->setRotation(10);
        const std::vector<std::string> found = audit::runRule("overlap", *scene);
        if (refused) {
            EXPECT_THAT(found, ElementsAre(HasSubstr("overlaps"))) << gap << (sways ? " swaying" : " turned");
        } else {
            EXPECT_THAT(found, IsEmpty()) << gap << (sways ? " swaying" : " turned");
        }
        EXPECT_EQ(entry->getRotation(), 10) << "as it stood";
    }
}

// A rule's tip hung from the side of the button that opens it stands in that corner, over, under or beside it, not in
// the middle, and is no dialog; the same frame away from its button, or a frame that hangs from nothing, is one, and
// stands in the middle.
TEST_F(Audit, ATipHungFromItsOpenerIsNoDialogButOneAwayFromItIs) {
    struct HungCase {
        const char* how;
        Vec2 at;    // of the tip's frame, 420 by 320
        bool hung;  // told to hang from its button
        bool faulty;
    };
    const HungCase cases[] = {
        {"hangs over its button", {508, 96}, true, false},
        {"hangs under its button", {508, 204}, true, false},
        {"hung, but stands away from its button", {40, 200}, true, true},
        {"hangs beside its button, level with it", {440, 40}, true, false},
        {"hung, beside its button but below it", {440, 200}, true, true},
        {"a dialog off the middle", {508, 96}, false, true},
    };
    for (const HungCase& each : cases) {
        scene->removeAllChildren();
        const std::string opener =
            each.how == std::string_view("hangs under its button") ? R"(at="880,532")" : R"(at="880,40")";
        Panel* root = show(R"(<Button name="help" image="theme/help" )" + opener +
                           R"( size="48,48"/><Cover/><Panel name="tip" style="tip" size="420,320"/>)");
        Node* tip = root->at("tip");
        tip->setPosition(each.at);
        if (each.hung) auditAsHungFrom(*tip, *root->at("help"));
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged =
            each.faulty ? Judged(ElementsAre(HasSubstr("off the middle of the window"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("dialog-off-middle", *scene), judged) << each.how;
    }
}

// A tip hung under its button is judged against the button at rest: while the button swells and shrinks from the tap
// that opened the tip, a tip within reach of it is still no dialog, and one beyond reach still is.
TEST_F(Audit, ATipHungFromItsOpenerIsJudgedAgainstTheOpenerAtRest) {
    for (const auto& [gap, hangs] : {std::pair{30.0, true}, std::pair{44.0, false}}) {  // design points below it
        for (const bool pressed : {false, true}) {
            scene->removeAllChildren();
            Panel* root = show(R"(<Button name="help" image="theme/help" at="850,520" size="96,96"/><Cover/>)"
                               R"(<Panel name="tip" style="tip" size="420,320"/>)");
            Node* tip = root->at("tip");
            const Rect button = root->at("help")->worldBox(), placed = tip->worldBox();
            const Vec2 under{director::visibleRect().right() - 4 - placed.right(),
                             button.y - gap * audit::designScale() - placed.top()};
            tip->setPosition(tip->getPosition() + under / root->toWorld().apply(Rect{0, 0, 1, 1}).width);
            auditAsHungFrom(*tip, *root->at("help"));
            if (pressed) {
                root->at<Widget>("help")->runPressEffect();
                game.wait(1.0 / 30);  // at its smallest
                ASSERT_LT(root->at("help")->worldBox().width, button.width - 12);
            }
            using Judged = testing::Matcher<std::vector<std::string>>;
            const Judged judged =
                hangs ? Judged(IsEmpty()) : Judged(ElementsAre(HasSubstr("off the middle of the window")));
            EXPECT_THAT(audit::runRule("dialog-off-middle", *scene), judged) << gap << (pressed ? " pressed" : "");
        }
    }
}

// Letters are judged against what lies next to them: their rim where they have one, else their ground. A light rim
// that outshines them reads as a glow, round mid-light letters on a dark ground or dark letters lost on it. The text
// draws a colour that blends into its known ground in a shade of its own rather than rim it.
TEST_F(Audit, LettersAreJudgedByTheirFillAgainstTheirRimOrTheirGround) {
    struct RimCase {
        const char* ground;
        const char* letters;
        const char* rim;    // none: the text's own for its backdrop
        const char* fault;  // none: readable
        const char* on = "dark";
    };
    constexpr const char* glow = "reads as a glow";
    constexpr const char* halo = "reads as a halo";
    const RimCase cases[] = {
        {"#140c08", "#09a3f5", "#fff3d6", glow},              // a cream rim round blue letters on dark wood
        {"#140c08", "#09a3f5", "#120a04", nullptr},           // the same letters rimmed in dark
        {"#140c08", "#3a2010", "#fff3d6", glow},              // dark letters lost on a dark ground, drawn by their rim
        {"#140c08", "#3a2010", nullptr, nullptr},             // drawn in a light shade of their colour
        {"#f2e2c0", "#c8281e", "#000000", nullptr, "light"},  // mid-dark letters that read on their own
        {"#f2e2c0", "#f0c040", nullptr, nullptr, "light"},    // drawn in a dark shade of their colour
        {"#f2e2c0", "#f0c040", nullptr, "hard to read"},      // set up for a dark ground that is not there
        {"#f2e2c0", "#512f1e", "#ffffff", nullptr, "light"},  // dark letters with a white rim on parchment
        {"#6a5030", "#ffffff", "#2a1208", nullptr, "art"},    // white letters rimmed in dark on a mid ground
        {"#6a5030", "#fff0c0", "#fff8e8", nullptr},           // a rim as light as the letters is part of them
        {"#f2e2c0", "#ffffff", "#3a2010", halo, "light"},     // white letters on parchment, drawn by their dark rim
        {"#f2e2c0", "#fff0c0", "#3a2010", halo},              // cream letters set up for a dark ground, on parchment
        {"#f2e2c0", "#ffffff", "#3a2010", nullptr, "art"},    // set up for art, whose rim is for any picture
        {"#9a7a50", "#ffffff", "#3a2010", nullptr, "light"},  // white letters that read on a mid ground
    };
    for (const RimCase& each : cases) {
        scene->removeAllChildren();
        const std::string rim = each.rim ? fmt::format(R"( outline="{}")", each.rim) : "";
        show(fmt::format(R"(<Panel color="{}" size="400,120"><Text text="Trại Bắc Hổ" on="{}" color="{}"{}/></Panel>)",
                         each.ground, each.on, each.letters, rim));
        const std::vector<std::string> faults = audit::runRule("contrast", *scene);
        const std::string what =
            fmt::format("{} on {} rimmed {}", each.letters, each.ground, each.rim ? each.rim : "-");
        if (each.fault)
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << what;
        else
            EXPECT_THAT(faults, IsEmpty()) << what;
    }
    // A rim that the game fixes for its words, as a locked skill's red level in its white outline, stands.
    scene->removeAllChildren();
    Node* level =
        show(
            R"(<Panel color="#140c08" size="400,120"><Text name="level" text="Cấp 40" color="#ff0000" outline="#ffffff"/></Panel>)")
            ->findDescendant("level");
    EXPECT_THAT(audit::runRule("contrast", *scene), ElementsAre(HasSubstr("reads as a glow")));
    auditAsFixedRim(*level);
    EXPECT_THAT(audit::runRule("contrast", *scene), IsEmpty());
    // Where it alone draws the letters, it must stand out from their ground: on a light grey picture it is lost too.
    dynamic_cast<Panel*>(level->getParent())->setBackGroundColor(Color{154, 154, 154});
    EXPECT_THAT(audit::runRule("contrast", *scene), ElementsAre(HasSubstr("its rim stands out from it too little")));
}

// Small words need 4.5 to 1 of the ground under their letters and large ones 3; an outline counts where it is wide
// enough for their size and stands out from that ground itself. A colour that the game fixes, and words drawn grey,
// need only not melt into their ground.
TEST_F(Audit, WordsNeedTheContrastOfTheirSizeOnTheGroundUnderThem) {
    struct ReadCase {
        const char* what;
        const char* ground;
        const char* letters;
        int font;
        const char* rim = nullptr;  // none: no outline
        double rimWidth = 0;
        const char* fault = nullptr;  // none: readable
        bool fixed = false, greyed = false;
    };
    constexpr const char* hard = "where words of its size need 4.5";
    const ReadCase cases[] = {
        {"dim blue on a dark plate", "#1e1a18", "#3a5a9a", 20, nullptr, 0, hard},
        {"a lighter blue, small", "#1e1a18", "#5878b8", 20, nullptr, 0, hard},
        {"the lighter blue, large", "#1e1a18", "#5878b8", 32},
        {"a clear blue", "#1e1a18", "#6a8ad0", 20},
        {"a dark rim lost on the dark plate", "#1e1a18", "#3a5a9a", 20, "#1a0a04", 2, "too little to draw"},
        {"gold on gold, rimmed thin for its size", "#c89a3a", "#ffd95a", 40, "#1a0a04", 1, "too thin"},
        {"gold on gold, rimmed as its size wants", "#c89a3a", "#ffd95a", 40, "#1a0a04", 3},
        {"white rimmed dark on a mid ground", "#8a6a40", "#ffffff", 20, "#3a2010", 2},
        {"a warning red on dark wood", "#4a3020", "#e71818", 20, nullptr, 0, hard},
        {"the warning red fixed for what it names", "#4a3020", "#e71818", 20, nullptr, 0, nullptr, true},
        {"a locked entry's words drawn grey", "#2a2a2a", "#ffffff", 20, nullptr, 0, nullptr, false, true},
    };
    for (const ReadCase& each : cases) {
        scene->removeAllChildren();
        auto* words = dynamic_cast<Text*>(
            show(fmt::format(R"(<Panel color="{}" size="400,120"><Text name="words" text="Trại Bắc Hổ" on="dark" )"
                             R"(color="{}" font="{}"/></Panel>)",
                             each.ground, each.letters, each.font))
                ->findDescendant("words"));
        ASSERT_TRUE(words) << each.what;
        if (each.rim) words->enableOutline(Color::parse(each.rim), each.rimWidth);
        if (each.fixed) auditAsFixedColour(*words);
        if (each.greyed) words->setGreyed(true);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.fault ? Judged(ElementsAre(HasSubstr(each.fault))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged) << each.what;
    }
}

// Busy art, as a map's trees, shows through a translucent band: its light leaves lie under a good part of the light
// letters, though the middle of the ground under them is dark. A solid band, a rim that sets the letters off the
// leaves, or a few thin lights under them, leave the words readable.
TEST_F(Audit, WordsOnATranslucentBandAreJudgedOnTheArtThatShowsThroughIt) {
    struct BandCase {
        const char* what;
        const char* band;
        int lightEvery;  // points, of the stripes of light leaves, each 8 wide at most
        int lightWidth;
        bool rimmed;
        bool faulty;
    };
    const BandCase cases[] = {
        {"a translucent band over leaves and shadow", "#30201040", 16, 8, false, true},
        {"a solid band over them", "#302010", 16, 8, false, false},
        {"the translucent band, its words rimmed dark", "#30201040", 16, 8, true, false},
        {"the translucent band over a few thin lights", "#30201040", 16, 2, false, false},
    };
    for (const BandCase& each : cases) {
        scene->removeAllChildren();
        std::string trees = R"(<Panel color="#2a4018" size="400,120"/>)";
        for (int x = 0; x < 400; x += each.lightEvery)
            trees += fmt::format(R"(<Panel color="#f4f8e0" at="{},0" size="{},120"/>)", x, each.lightWidth);
        Node* words = show(fmt::format(R"(<Panel size="400,120">{}<Panel color="{}" at="0,30" size="400,60">)"
                                       R"(<Text name="words" text="Thành Tân Dã" on="dark" color="#ffffff" )"
                                       R"(font="20"/></Panel></Panel>)",
                                       trees, each.band))
                          ->findDescendant("words");
        ASSERT_TRUE(words) << each.what;
        if (each.rimmed) dynamic_cast<Text*>(words)->enableOutline(Color::parse("#1a0a04"), 2);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("melts into"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged) << each.what;
    }
}

// that ground as letters must on their own. A plate that the words hold under them is the ground that a player sees.
TEST_F(Audit, LettersLostOnTheirGroundAreJudgedByTheirRimOnWhatAPlayerSees) {
    struct LostCase {
        const char* ground;
        const char* letters;
        bool plate;
        bool faulty;
    };
    const LostCase cases[] = {
        {"#606060", "#808080", false, true},   // a greyed count on a greyed picture, its dark rim lost with it
        {"#a0a0a0", "#808080", false, false},  // on a light grey picture, where the dark rim draws the letters
        {"#606060", "#ffffff", false, false},  // white letters read on their own
        {"#a03cd0", "#fc00ff", false, true},   // a grade in its colour on a glow of that colour
        {"#a03cd0", "#fc00ff", true, false},   // on the dark plate that it holds under its words
    };
    for (const LostCase& each : cases) {
        scene->removeAllChildren();
        Node* words = show(fmt::format(R"(<Panel color="{}" size="400,120"><Text name="words" text="x40" color="{}" )"
                                       R"(outline="#1a0a04" font="28"/></Panel>)",
                                       each.ground, each.letters))
                          ->findDescendant("words");
        if (each.plate) {
            auto* plate = make<Panel>();
            plate->setStyle("shade");
            plate->setContentSize(words->getContentSize());
            words->addChild(plate, -1);
        }
        const std::string what =
            fmt::format("{} on {}{}", each.letters, each.ground, each.plate ? " with a plate" : "");
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged =
            each.faulty ? Judged(ElementsAre(HasSubstr("its rim stands out from it too little"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged) << what;
    }
}

// Clouds that part over a map, moving off as they fade, are judged as gone, as the map stands once they have passed;
// a cloud that stays, or one that only drifts, still hides the map's words. The cloud is left as it was.
TEST_F(Audit, CloudsThatPartOverAMapAreJudgedAsGone) {
    struct CloudCase {
        const char* how;
        Action motion;
        bool hides;
    };
    const CloudCase cases[] = {
        {"parts", act::spawn({act::moveBy(2, {-1286, 0}), act::fadeOut(2)}), false},
        {"fades out", act::fadeOut(0.3), false},
        {"fades out late", act::sequence({act::delay(3), act::fadeOut(0.5)}), true},
        {"drifts", act::moveBy(2, {-1286, 0}), true},
        {"fades before it has moved off", act::spawn({act::moveBy(2, {-1286, 0}), act::fadeOut(0.5)}), true},
    };
    for (const CloudCase& each : cases) {
        scene->removeAllChildren();
        Node* cloud =
            show(R"(<ScrollView size="100%,100%" direction="both"><Panel size="2000,1200"><Text at="400,1000" )"
                 R"(text="Đồng Quan"/></Panel></ScrollView><Image name="cloud" image="theme/panel" size="500,400"/>)")
                ->at("cloud");
        cloud->setOpacity(200);
        cloud->runAction(each.motion);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.hides ? Judged(ElementsAre(HasSubstr("Đồng Quan"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("scrolled-under", *scene), judged) << each.how;
        EXPECT_EQ(cloud->getOpacity(), 200) << each.how;
    }
}

// Words that a floating notice lies over are the notice's fault, not their ground's.
TEST_F(Audit, WordsUnderANoticeAreJudgedByTheNoticeNotByTheirGround) {
    show(
        R"(<Image image="theme/row" size="300,80"/><Text text="Lưu Bị Huyền Đức" color="#512f1e"/>)"
        R"(<Panel name="tips" stacked="true"><Image image="theme/tip" anchor="center" at="center+60,center" size="140,50"/>)"
        R"(<Text at="center+60,center" text="Chưa mở"/></Panel>)");
    EXPECT_THAT(audit::runRule("contrast", *scene), IsEmpty());
    EXPECT_THAT(audit::runRule("notice-over", *scene), Not(IsEmpty()));
}

// Words that their clipping cuts are judged by the letters that it leaves drawn: a sliver of their box that holds
// none of them, over the dark edge of a row, shows nothing to read, while letters that show on it are hard to read.
TEST_F(Audit, WordsThatTheirClippingCutsAreJudgedByTheLettersLeftDrawn) {
    for (const auto& [bottom, faulty] : {std::pair{54, false}, std::pair{36, true}}) {
        scene->removeAllChildren();
        Panel* clip = show(fmt::format(
            R"(<Panel name="clip" at="100,100" size="300,60" color="#f2e2c0"><Panel at="0,30" size="300,30" )"
            R"(color="#3a2a1a"/><Text text="Mua 3/3" at="20,{}" anchor="0,0" on="light" color="#8a3a10" font="24"/>)"
            R"(</Panel>)",
            bottom));
        clip->at("clip")->setClippingEnabled(true);
        const std::vector<std::string> faults = audit::runRule("contrast", *scene);
        if (faulty)
            EXPECT_THAT(faults, ElementsAre(HasSubstr("hard to read"))) << bottom;
        else
            EXPECT_THAT(faults, IsEmpty()) << bottom;
    }
}

// Words that a drawer slid out over their screen covers are not seen where it covers them: those that show beside it
// are judged on their own ground, and words that it covers whole are not judged.
TEST_F(Audit, WordsUnderADrawerAreJudgedByWhatShowsOfThem) {
    struct DrawerCase {
        const char* letters;
        const char* on;
        int drawerWidth;
        bool faulty;
    };
    const DrawerCase cases[] = {
        {"#512f1e", "light", 440, false},  // dark words on a pale bubble, their end beside the drawer
        {"#f0c040", "dark", 440, true},    // pale words on the pale bubble, hard to read where they show
        {"#512f1e", "light", 0, false},    // the whole words on the bubble
        {"#f0c040", "dark", 0, true},      // the pale words whole on it
        {"#f0c040", "dark", 700, false},   // covered whole
    };
    for (const DrawerCase& each : cases) {
        scene->removeAllChildren();
        std::string layout = fmt::format(
            R"(<Panel color="#f2e2c0" at="100,300" size="520,80"><Text text="Huynh đệ Đào Viên: tối nay 20h đánh )"
            R"(boss!" at="10,center" anchor="0,0.5" on="{}" color="{}" font="20"/></Panel>)",
            each.on, each.letters);
        if (each.drawerWidth > 0)
            layout += fmt::format(R"(<Panel style="dark" at="0,0" size="{},100%"/>)", each.drawerWidth);
        show(layout);
        const std::string what = fmt::format("{} beside a drawer {} wide", each.letters, each.drawerWidth);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("hard to read"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged) << what;
    }
    // So are the words that a picture writes on clear ground, on the parchment behind them.
    for (const auto& [letters, faulty] : {std::pair{"#512f1e", false}, std::pair{"#fff8e0", true}}) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Panel style="row" at="100,300" size="520,80"><Image image="art/caption?text=Đào Viên )"
                         R"(Kết Nghĩa&amp;color={}" scale="0.6" anchor="0,0.5" at="10,center"/></Panel>)"
                         R"(<Panel style="dark" at="0,0" size="200,100%"/>)",
                         letters));
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = faulty ? Judged(ElementsAre(HasSubstr("on clear ground"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("contrast", *scene), judged) << letters << " written beside a drawer";
    }
}

// A walker's speech bubble over a sign of its screen covers it, whole or still growing in; one clear of it, or giving
// way (its speech fading), does not.
TEST_F(Audit, AWalkersSpeechBubbleGivesWayToTheSignsOfItsScreen) {
    Panel* screen =
        show(R"(<Image name="sign" image="ui_main/Home/unopen.png" at="300,300"/>)"
             R"(<Node name="walker" at="320,300"><Node name="speech"><Image name="bubble" image="theme/bubble")"
             R"( size="160,80"/></Node></Node>)");
    Node* speech = screen->at("walker.speech");
    auditAsSpeech(*speech);
    EXPECT_THAT(audit::runRule("speech-over", *scene), ElementsAre(HasSubstr("lies over ImageView")));
    Node* bubble = speech->getChildByName("bubble");
    bubble->setOpacity(120);  // half grown in
    bubble->setScale(0.6);
    EXPECT_THAT(audit::runRule("speech-over", *scene), ElementsAre(HasSubstr("lies over ImageView")));
    bubble->setOpacity(0);
    EXPECT_THAT(audit::runRule("speech-over", *scene), IsEmpty());
    bubble->setOpacity(255);
    bubble->setScale(1);
    speech->setOpacity(120);
    EXPECT_THAT(audit::runRule("speech-over", *scene), IsEmpty());
    speech->setOpacity(255);
    speech->setPosition(0, 200);
    EXPECT_THAT(audit::runRule("speech-over", *scene), IsEmpty());
}

// Every speech bubble gives way to the words of its screen, not only a walker's that is marked so: a bubble's layout
// added to a stage's icon, a picture of bubble art with its words, a button drawn as one. The words of the icon, figure
// or button that says it are its own, and a bubble clear of the words passes.
TEST_F(Audit, EverySpeechBubbleGivesWayToTheWordsOfItsScreen) {
    const std::string layoutBubble =
        R"(<Node name="icon" at="300,300"><Text text="Ải 3" at="0,-20"/><Node name="view">)"
        R"(<Panel name="root" style="bubble" at="-36,18" size="176,92"><Text text="Đánh!"/>)"
        R"(<Node name="tail" at="18,2"/></Panel></Node></Node>)";
    const std::string pictured = R"(<Image name="bubble" image="ui_main/common_btn/chatbgself.png" at="300,300" )"
                                 R"(size="290,50"><Text text="Chào!" at="center,center"/></Image>)";
    const std::string button = R"(<Button name="bubble" image="ui_main/Guild/notice_bubble.png" at="300,300" )"
                               R"(size="320,110" text="Thông báo"/>)";
    const struct {
        const char* what;
        std::string layout;
        const char* fault;  // none: passes
    } cases[] = {
        {"a stage's bubble over a sign", layoutBubble + R"(<Text text="Trại Bắc" at="330,350"/>)", "lies over Text"},
        {"a stage's bubble clear of the sign", layoutBubble + R"(<Text text="Trại Bắc" at="700,350"/>)", nullptr},
        {"a pictured bubble beside a caption", pictured + R"(<Text text="Danh hiệu" at="595,310"/>)",
         "stands nearer than 8 points"},
        {"a button drawn as a bubble over a sign", button + R"(<Text text="Bang hội" at="340,330"/>)",
         "lies over Text"},
    };
    for (const auto& each : cases) {
        scene->removeAllChildren();
        show(each.layout);
        const std::vector<std::string> faults = audit::runRule("speech-over", *scene);
        if (each.fault)
            EXPECT_THAT(faults, ElementsAre(HasSubstr(each.fault))) << each.what;
        else
            EXPECT_THAT(faults, IsEmpty()) << each.what;
    }
}

// A speech bubble beside a caption, of its screen or of a menu over it, reads as one with it: its frame keeps a gap
// from the caption, the tail under it aside.
TEST_F(Audit, ASpeechBubbleKeepsAGapFromACaptionBesideItsFrame) {
    const std::tuple<int, int, bool> cases[] = {
        // the caption's x, its y, whether it is refused
        {303, 40, true},   // 3 points right of the frame, as on the stage button's bubble
        {312, 40, false},  // clear of it
        {303, 4, false},   // beside the tail under the frame
    };
    for (const auto& [x, y, refused] : cases) {
        scene->removeAllChildren();
        Panel* screen = show(R"(<Node name="button" at="0,0"><Panel name="speech" at="140,0" size="160,112">)"
                             R"(<Image image="theme/bubble_lifted" size="100%,100%"/>)"
                             R"(<Text at="center,center+18" text="Ra trận thôi!"/></Panel></Node>)"
                             R"(<Panel name="menu"><Text name="caption" at=")" +
                             std::to_string(x) + "," + std::to_string(y) + R"(" text="Khiêu chiến"/></Panel>)");
        auditAsSpeech(*screen->at("button.speech"));
        const auto near = ElementsAre(HasSubstr("stands nearer than 8 points to Text"));
        if (refused) {
            EXPECT_THAT(audit::runRule("speech-over", *scene), near) << x << "," << y;
        } else {
            EXPECT_THAT(audit::runRule("speech-over", *scene), IsEmpty()) << x << "," << y;
        }
    }
}

// A speech bubble's tail, marked by the node "tail" of its layout, ends on the button or figure that says it: one that
// ends a tail's length or more away reads as said by no one. A bubble without the mark, or fading, is not judged.
TEST_F(Audit, ASpeechBubblesTailEndsOnTheOneWhoSaysIt) {
    Panel* screen = show(R"(<Button name="speaker" at="300,100" size="80,80" text="Ải"><Node name="speech">)"
                         R"(<Panel name="root" at="-120,0" size="156,82">)"
                         R"(<Image image="theme/bubble" size="100%,100%" flipX="true"/><Node name="tail" at="138,2"/>)"
                         R"(</Panel></Node></Button>)");
    Node* speech = screen->at("speaker.speech");
    auditAsSpeech(*speech);
    const auto judgeAt = [&](Vec2 at) {
        speech->setPosition(at);
        return audit::runRule("speech-tail", *scene);
    };
    EXPECT_THAT(judgeAt({0, 78}), IsEmpty());    // the tail's end on the button's top edge
    EXPECT_THAT(judgeAt({-4, 100}), IsEmpty());  // a little above and left of its corner
    EXPECT_THAT(judgeAt({-18, 118}), ElementsAre(AllOf(HasSubstr("ends 40 points from"), HasSubstr("speaker"))));
    speech->setOpacity(120);
    EXPECT_THAT(audit::runRule("speech-tail", *scene), IsEmpty());
    speech->setOpacity(255);
    speech->findDescendant("tail")->removeFromParent();
    EXPECT_THAT(audit::runRule("speech-tail", *scene), IsEmpty());
}

// The back button lies over every screen in the window's corner: a screen's title under it is refused, one beside it
// is not, and so is the screen's own floating button over its own words.
TEST_F(Audit, WordsAndControlsOfAScreenKeepClearOfTheButtonThatFloatsOverEveryScreen) {
    const auto judge = [this](const char* screen) {
        scene->removeAllChildren();
        show(screen);
        show(R"(<Button name="back" at="right-4,top-0" stacked="true"/>)");
        return audit::runRule("under-floating-button", *scene);
    };
    EXPECT_THAT(judge(R"(<Text at="right-20,top-20" text="Thưởng"/>)"),
                ElementsAre(AllOf(HasSubstr("Thưởng"), HasSubstr("floats over every screen"))));
    EXPECT_THAT(judge(R"(<Button at="right-30,top-30" text="Nhận"/>)"), ElementsAre(HasSubstr("Nhận")));
    EXPECT_THAT(judge(R"(<Text at="right-20,top-140" text="Thưởng"/>)"), IsEmpty());
    scene->removeAllChildren();
    show(R"(<Text at="center,center" text="Thu hoạch"/><Button at="center,center" stacked="true"/>)");
    EXPECT_THAT(audit::runRule("under-floating-button", *scene), IsEmpty());
}

// A banner that a later screen lays over a map's bubble cuts its words where it covers a part of them; it may hide
// them whole, as a dialog hides its screen, or stand clear of them.
TEST_F(Audit, WordsThatAnotherScreensPanelCutsAreRefusedWhereItHidesThemOnlyInPart) {
    const auto judge = [this](int bannerRight) {
        scene->removeAllChildren();
        show(
            R"(<Panel style="bubble" at="500,300" size="176,92"><Text at="center,center" )"
            R"(text="Hạ Hoa Hùng để nhận Ngọc Tỉ!" color="#512f1e" on="light"/><Node name="tail" at="18,2"/></Panel>)");
        show(fmt::format(R"(<Image image="theme/panel_dark" at="{},260" size="{},200"/>)", bannerRight - 560, 560));
        return audit::runRule("hidden-words", *scene);
    };
    EXPECT_THAT(judge(580), ElementsAre(AllOf(HasSubstr("Hạ Hoa Hùng"), HasSubstr("another screen"))));
    EXPECT_THAT(judge(360), IsEmpty()) << "a banner clear of the bubble";
    EXPECT_THAT(judge(820), IsEmpty()) << "a banner over the whole bubble";
}

// A panel that a later screen slides out from the window's side, as the chat over the city, may hide an entry's
// caption beside it whole, or stand clear of it, but its edge may not cut it: the city's "Cường hóa" once read "óa".
TEST_F(Audit, WordsThatAnotherScreensPanelSlidOutFromTheSideCutsAreRefused) {
    const auto judge = [this](int drawerWidth) {
        scene->removeAllChildren();
        show(R"(<Text anchor="center" at="640,60" text="Cường hóa"/>)");
        show(fmt::format(R"(<Panel style="window" at="0,0" size="{},640"/>)", drawerWidth));
        return audit::runRule("hidden-words", *scene);
    };
    EXPECT_THAT(judge(620), ElementsAre(AllOf(HasSubstr("Cường hóa"), HasSubstr("another screen"))));
    EXPECT_THAT(judge(660), ElementsAre(HasSubstr("Cường hóa"))) << "only its end in view";
    EXPECT_THAT(judge(500), IsEmpty()) << "a drawer clear of the caption";
    EXPECT_THAT(judge(760), IsEmpty()) << "a drawer over the whole caption";
}

// A walker's bubble floats over the scene with him: a building that its own screen draws after it, over its words,
// hides them, as it does any words; drawn under the bubble, or clear of it, it hides nothing.
TEST_F(Audit, ABuildingOfItsScreenDrawnOverAWalkersBubbleHidesItsWords) {
    const std::string walker =
        R"(<Node name="walker" at="520,300"><Node name="speech" stacked="true"><Panel name="root" style="bubble" )"
        R"(at="-36,18" size="176,92"><Text at="center,center" text="Nhớ thu hoạch Ngự Viên nhé!" color="#512f1e" )"
        R"(on="light"/><Node name="tail" at="18,2"/></Panel></Node></Node>)";
    const auto judge = [&](bool buildingLater, int x) {
        scene->removeAllChildren();
        const std::string building =
            fmt::format(R"(<Image image="ui_main/Home/unopen.png" anchor="0,0" at="{},330" size="200,120"/>)", x);
        Panel* screen = show(buildingLater ? walker + building : building + walker);
        auditAsSpeech(*screen->at("walker.speech"));
        return audit::runRule("hidden-words", *scene);
    };
    EXPECT_THAT(judge(true, 500), ElementsAre(AllOf(HasSubstr("Ngự Viên"), HasSubstr("its screen draws over it"))));
    EXPECT_THAT(judge(false, 500), IsEmpty()) << "the bubble over the building";
    EXPECT_THAT(judge(true, 800), IsEmpty()) << "a building clear of the bubble";
}

// Two labels side by side on one line read as one word nearer than a blank: the damage of two fighters struck at once,
// "-32941" and "-104095" rising together, once read "-32941104095"; so does a tag laid against a name. Still labels
// read apart from half a blank, and those that meet at a mark are parted or joined by it on purpose.
TEST_F(Audit, LabelsOnOneLineNearerThanABlankRunTogether) {
    struct PairCase {
        const char* left;
        const char* right;
        double gap;  // design points from the left label's box to the right one's
        bool flying;
        bool faulty;
    };
    const PairCase cases[] = {
        {"-32941", "-104095", -10, true, true},  // the right one's minus under the left one's end, as it was seen
        {"-32941", "-104095", 1, true, true},   {"-32941", "-104095", 24, true, false},
        {"Hệ thống", "Từ Thứ", 0, false, true}, {"Điểm:", "150", 4, false, false},
        {"1", "/3", 0, false, false},           {"EXP đội +", "36", 0, false, false},
        {"Mưa lì xì", "(KC)", 0, false, false},
    };
    for (const PairCase& each : cases) {
        scene->removeAllChildren();
        const auto label = [&](const char* words, double x) {
            Text* made = each.flying ? scene->add<DigitLabel>(words) : scene->add<Text>(words);
            made->setAnchorPoint(0, 0.5);
            made->setPosition(x, 320);
            if (each.flying) made->runAction(act::moveBy(1, {0, 36}));
            return made;
        };
        const Text* left = label(each.left, 200);
        label(each.right, 200 + left->getContentSize().width + each.gap);
        using Judged = testing::Matcher<std::vector<std::string>>;
        const Judged judged = each.faulty ? Judged(ElementsAre(HasSubstr("reads as one word"))) : Judged(IsEmpty());
        EXPECT_THAT(audit::runRule("words-run-together", *scene), judged) << each.left << " " << each.right;
    }
    scene->removeAllChildren();
    scene->add<DigitLabel>("-32941")->setPosition(200, 320);
    scene->add<DigitLabel>("-104095")->setPosition(300, 320);
    scene->children().back()->runAction(act::moveBy(1, {0, 36}));
    EXPECT_THAT(audit::runRule("words-run-together", *scene), IsEmpty()) << "one flies past the other";
}

// Each rule alone finds its fault in the scene that breaks it and none in the one that keeps it; the whole audit
// finds that fault alone in the first, named by its rule.
TEST_F(Audit, EachRuleRefusesItsFaultAndPassesItsLikeThatKeepsIt) {
    for (const Case& each : CASES) {
        scene->removeAllChildren();
        show(each.faulty);
        const std::string named = std::string(each.rule) + ": ";
        EXPECT_THAT(audit::runRule(each.rule, *scene), ElementsAre(AllOf(StartsWith(named), HasSubstr(each.fault))))
            << each.faulty;
        scene->removeAllChildren();
        show(each.faulty);  // as a key without a text is told once
        EXPECT_THAT(auditScene(*scene), ElementsAre(StartsWith(named))) << each.faulty;
        scene->removeAllChildren();
        show(each.passing);
        EXPECT_THAT(audit::runRule(each.rule, *scene), IsEmpty()) << each.passing;
    }
}

// Every rule has one name, and a case above or a test of its own.
TEST_F(Audit, EveryRuleHasOneNameAndItsCases) {
    const std::set<std::string_view> ownTests{
        "over-walker", "walker-behind-bar", "chosen-tab-disabled", "copy-in-place", "cut-by-copy", "copy-over-dialog",
        "sliver", "does-nothing", "same-pictures", "chosen-out-of-view", "bare-over-dimmed", "tip-over", "tip-near",
        "tip-size", "tip-letters", "tip-in-cell", "tip-words", "tip-continue-mark", "tip-in-dialog",
        // tests/engine/audit/kinds_test.cpp
        "through-cover", "asks-under-cover", "over-result", "controls-near", "narrow-on-wide", "sibling-plates",
        "stamp-over", "tag-touching", "tag-over-icon", "tag-over-bar", "tag-across-rows", "speech-over", "speech-tail",
        "bunched-on-wide", "widened-pill", "spread-on-wide", "narrow-list-on-wide", "finger-over", "finger-short",
        // a test of their own beside the rule's file
        "sibling-buttons", "bracket-wrap", "tap-through-tab",
        // the test above
        "under-floating-button",
        // tests of their own files in tests/engine/audit/
        "closes-apart", "close-under-cover", "beside-close", "title-cut-by-dialog", "cross-beside-question",
        "dialog-over-bar", "ornament-over-bar", "notice-over-figure", "effect-over-words", "groups-apart",
        "mark-over-words", "widened-tip", "under-bar", "finger-on-marks", "notice-under-cover", "notice-on-border",
        "gain-across-rows", "gain-over-face", "tip-border", "control-over-icon", "words-on-border", "hidden-past-end",
        "more-sign-over", "sign-on-like-ground", "notice-on-ribbon", "cut-at-start", "words-on-rim", "tip-cuts",
        "banner-over-map", "banner-cuts-icon", "marquee-over", "word-alone",
        // a test of its own above
        "words-run-together",
        // tests/engine/audit/walkers_apart_test.cpp
        "walker-over-walker", "head-under-button",
        // tests/widgets/icons_test.cpp, over an icon's own frame
        "across-frame"};
    std::set<std::string_view> names;
    for (const audit::Rule& rule : audit::allRules()) {
        EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
        const bool hasCase = std::ranges::any_of(CASES, [&](const Case& each) { return each.rule == rule.name; });
        EXPECT_TRUE(hasCase || ownTests.contains(rule.name)) << rule.name;
    }
    EXPECT_THROW(audit::runRule("no-such-rule", *scene), Error);
}

TEST_F(Audit, TheAuditRaisesNoFalseAlarms) {
    for (
        const char* elements : {
            R"(<Button/><Button at="900,10"/><Cover/><Button/>)",
            R"(<Panel><Cover/></Panel><Panel at="100,100"><Button/></Panel>)",
            R"(<Button/><Panel style="tip" size="300,200"><Text text="Gợi ý"/></Panel>)",
            R"(<Button/><Button stacked="true"/><Button visible="false"/>)",
            R"(<Button/><Text text="Mua"/>)",
            R"(<ListView at="0,60" size="200,100"><Repeat i="1..20"><Button/></Repeat></ListView><Button at="25,0"/>)",
            R"(<Text size="150,26" text="Gia Cát Khổng Minh"/>)",
            R"(<Text at="center,center" text="EXP Bang: 120/500"/><Text at="center,center-30" text="Còn 02:15:00"/>)",
            R"(<Image image="theme/row" size="300,80"/>)"
            R"(<RichText on="light" text="Cần &lt;color:#b85a00&gt;50&lt;/color&gt; vàng" color="#512f1e"/>)",
            R"(<Text text="Lv60 VIP 6 S1 x140 x10 x0.5 1v1 5s Lv.5 Thứ 1: 3/7 +50% Đặng Ngải Huyền Đức +2 Lv.5+1"/>)",
            R"(<Cover/><Panel style="window" at="center,center" size="560,300"/>)",
            R"(<Cover/><Button style="row" at="center-330,center" size="200,56" text="Quà"/>)"
            R"(<Panel style="window" at="center+110,center" size="560,300"/>)",
            R"(<Text at="100,100" text="Lưu Bị"/><Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
            R"(<Image image="theme/frame_gold" fit="stretch" read="true" at="0,0" size="960,640"/>)"
            R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/></Panel>)",
            R"(<Panel name="tips" stacked="true"><Text text="Nhận Đồng"/><Text at="center,center+28" text="Nhận KC"/>)"
            R"(<Text at="center,center+56" text="Nhận Xu"/></Panel>)",
            R"(<Image image="theme/panel" at="0,top" size="960,60"/>)"
            R"(<Panel name="tips" stacked="true"><Text at="center,top-30" text="Nhận Đồng"/></Panel>)",
            R"(<Panel style="dark"><Text text="Lưu Bị" on="dark" color="#f0c040" outline="#402010"/></Panel>)",
            R"(<Panel style="row"><Text text="Lưu Bị" on="light" color="#8a1a10"/></Panel>)",
            R"(<Button image="theme/tab" size="150,48" text="Bang"/><Button at="200,300" image="theme/help" size="60,60" text="Luật"/>)",
            R"(<Button image="theme/help" size="60,60" at="300,300" text="Hoa đăng"/>)"
            R"(<Button image="theme/help" size="60,60" at="420,300" text="Thần Tài"/>)",
            R"(<Text text="Lưu Bị   Lv.50"/><Text at="center,100" text="Cần        50"/>)"
            R"(<Image image="theme/help" at="center,100" size="24,24"/>)",
            // The game's own joins, as its texts are written: the audit leaves them be.
            R"x(<Text text="NhậnRượu Đào Viênx6 Cấp:5 tướng(4/4) Hùng+1 VIP6 (Khuyết)Nhận 59 phút34 giây"/>)x",
            R"(<Text text="Đang cập nhật     50%"/>)",
            R"(<Button style="tab" at="center-66,center" text="Gói nạp" enabled="false"/>)"
            R"(<Button style="tab" at="center+66,center" text="Gói đổi" enabled="false"/>)",
            R"(<Button at="center-200,center" text="Nhận" enabled="false"/><Button at="center+200,center" text="Mua"/>)",
            R"(<Image image="theme/panel_dark" size="300,80"/><Text text="Lưu Bị"/>)",
            R"x(<Text text="Cấp: 5 lúc 11:59:58, nhận thưởng Lv.5 người chơi Varenth online (2/5) 3 (x2) xong"/>)x",
            R"(<Text text="Lưu Bị"/><Panel style="shade" anchor="center" at="center,center" size="200,80"/>)",
            R"(<Text text="Lưu Bị"/><Image image="theme/frame_selected" anchor="center" at="center,center" size="200,80"/>)",
            R"(<Text text="Lưu Bị"/><Image image="theme/panel" anchor="center" at="center+80,center+40" size="60,60"/>)",
            R"(<Panel style="row" anchor="center" at="center,center" size="200,60"><Text text="Lưu Bị"/></Panel>)"
            R"(<Panel style="dark" anchor="center" at="center,center" size="210,70"/>)",
            R"(<Button><Image image="ui_main/common_item/new.png" at="right-4,top-4"/></Button>)",
            R"(<Button><Image image="ui_main/common_item/new_word.png" at="0,top-12"/></Button>)",
            R"(<Button><Image image="theme/red_dot" anchor="center" at="right,top"/></Button>)",
            R"(<Button size="40,40"><Image image="theme/red_dot" anchor="center" at="right,center+4"/></Button>)",
            R"(<Button at="center,top-0"><Image image="theme/red_dot" anchor="center" at="right,0"/></Button>)",
        }) {
        scene->removeAllChildren();
        show(elements);
        EXPECT_THAT(auditScene(*scene), IsEmpty()) << elements;
    }
}

// A count that the game writes as "x0" on purpose, as the stock left of an item to spend, is no count of nothing.
TEST_F(Audit, ACountToldToReadNoneMayReadX0) {
    show(R"(<Text name="stock" text="x0"/><Text name="gain" at="center,100" text="Xu x0"/>)");
    auditAsZeroCount(*game.find("stock"));
    EXPECT_THAT(audit::runRule("count-of-nothing", *scene), ElementsAre(HasSubstr("\"Xu x0\"")));
    EXPECT_THAT(auditWords(*game.find("stock")), IsEmpty());
    EXPECT_THAT(auditWords(*game.find("gain")), ElementsAre(HasSubstr("a count of nothing")));
}

TEST_F(Audit, ANoticeThatATestFindsIsJudgedByItsWords) {
    show(R"(<Panel name="tips" stacked="true"><Text text="Chỉ được công %d doanh trại đầu"/></Panel>)");
    EXPECT_THROW(game.shows("doanh trại"), Error);
    scene->removeAllChildren();
    show(R"(<Panel name="tips" stacked="true"><Text text="Chỉ được công8doanh trại đầu"/></Panel>)");
    EXPECT_TRUE(game.shows("doanh trại"));
    EXPECT_FALSE(game.shows("thành"));
}

// The chosen tab, disabled with its chosen face as each of its pictures, shows only a pale title on its gold; a
// locked tab beside the chosen one, lit, is drawn disabled as it should be.
TEST_F(Audit, TheAuditTellsAChosenTabDrawnDisabledFromALockedOne) {
    Panel* tabs = show(R"(<Button name="one" image="theme/tab" at="center-132,center" text="Gói nạp"/>)"
                       R"(<Button name="two" image="theme/tab" at="center,center" text="Gói đổi"/>)"
                       R"(<Button name="three" image="theme/tab" at="center+132,center" text="Gói quà"/>)");
    const auto face = [&](const char* name, const char* picture) {
        tabs->at<Button>(name)->setImages(picture, picture, picture);
    };
    face("one", "theme/tab_selected");
    tabs->at<Button>("one")->setEnabled(false);
    EXPECT_THAT(auditScene(*scene), ElementsAre(HasSubstr("a tab drawn disabled")));

    face("one", "theme/tab");
    tabs->at<Button>("one")->setEnabled(true);
    tabs->at<Button>("one")->setLight(true);
    face("three", "theme/tab");
    tabs->at<Button>("three")->setEnabled(false);
    EXPECT_THAT(auditScene(*scene), IsEmpty());
}

// Words over a walking figure read as its own: unless a panel of their screen lies between them, or they are said in a
// bubble whose tail names its speaker, as a button's that the heroes walk under. A floating button's caption on a plate
// of its own goes over him with its plate; a plate as wide as he is hides him.
TEST_F(Audit, WordsOverAWalkingFigureAreRefusedUnlessAPanelOfTheirScreenLiesBetween) {
    const std::string walker =
        R"(<Panel name="walker" at="center,center" anchor="center" size="100,160" stacked="true">)"
        R"(<Figure figure="hero60" at="50,0"/></Panel>)";
    const std::string mark = R"(<Image image="ui_main/common_item/new_word.png" at="center,center"/>)";
    const std::string bubble = R"(<Panel name="speech" at="center,center" anchor="center" size="156,82">)"
                               R"(<Image image="theme/bubble" size="100%,100%" flipX="true"/>)"
                               R"(<Text at="center,center" text="Ra trận thôi!" on="light"/></Panel>)";
    const std::tuple<std::string, bool, bool, bool> cases[] = {
        // what lies over the walker, whether it walks, whether it is said, whether it is refused
        {mark, true, false, true},
        {mark, false, false, false},
        {R"(<Panel style="shade" at="center,center" anchor="center" size="200,200">)"
         R"(<Image image="ui_main/common_item/new_word.png" at="center,center"/></Panel>)",
         true, false, false},
        {bubble, true, false, true},
        {bubble, true, true, false},
        // a button that floats over the walk, its caption on a plate of its own, as the city's red envelope
        {R"(<Button image="ui_main/MainCity/btn_redbag.png" anchor="center" at="center,center" size="104,114" )"
         R"(stacked="true"><Panel style="pill" at="center,-8" size="96,40"><Text style="caption" text="Lì xì"/>)"
         R"(</Panel></Button>)",
         true, false, true},
        // a passing notice stacked with its plate, which the notices' own rules judge
        {R"(<Panel stacked="true" anchor="center" at="center,center" size="90,40"><Panel style="pill" size="90,40">)"
         R"(<Text style="caption" text="Đã mở"/></Panel></Panel>)",
         true, false, false},
        // a hint on a plate wider than the walker, which hides what of him passes behind it
        {R"(<Panel style="bubble" anchor="center" at="center,center-40" size="370,56">)"
         R"(<Text style="small" at="center,center+6" text="Kéo tướng của bạn bè thật xa để thăm"/></Panel>)",
         true, false, false},
    };
    for (const auto& [over, walks, said, refused] : cases) {
        scene->removeAllChildren();
        show(walker + over);
        if (said) auditAsSpeech(*game.find("speech"));
        if (walks) game.find<Widget>("walker")->runAction(act::moveBy(10, {20, 0}));
        game.frame();
        const auto walksUnder = testing::Contains(HasSubstr("walks under it"));
        if (refused) {
            EXPECT_THAT(auditScene(*scene), walksUnder) << over;
        } else {
            EXPECT_THAT(auditScene(*scene), testing::Not(walksUnder)) << over << walks;
        }
    }
}

// A walker who passes behind a bar of buttons, as the homestead's heroes did behind its entries, loses his legs under
// them; a lone button that floats over the walk, or a bar beside it, is no bar that he walks behind.
TEST_F(Audit, AWalkerBehindABarOfButtonsIsRefused) {
    const std::string walker =
        R"(<Panel name="walker" at="center,center" anchor="center" size="100,160" stacked="true">)"
        R"(<Figure figure="hero60" at="50,0"/></Panel>)";
    const auto barAt = [](int x) {
        return R"(<Row at=")" + std::to_string(x) +
               R"(,260" gap="6"><Button text="Quy tắc" size="84,88"/><Button text="Nhật ký" size="84,88"/></Row>)";
    };
    const std::string lone = R"(<Button text="Lì xì" at="400,260" size="84,88"/>)";
    const std::tuple<std::string, bool, bool> cases[] = {
        // what stands over the walk, whether the walker walks, whether it is refused
        {barAt(400), true, true},
        {barAt(700), true, false},
        {lone, true, false},
        {barAt(400), false, false},
    };
    for (const auto& [over, walks, refused] : cases) {
        scene->removeAllChildren();
        show(walker + over);
        if (walks) walksAround(*game.find("walker"), {480, 320, 10, 10});  // moved step by step by its screen
        game.frame();
        const auto behind = AllOf(testing::Not(IsEmpty()),
                                  testing::Each(AllOf(StartsWith("walker-behind-bar: "), HasSubstr("walks behind"))));
        if (refused) {
            EXPECT_THAT(audit::runRule("walker-behind-bar", *scene), behind) << over;
        } else {
            EXPECT_THAT(audit::runRule("walker-behind-bar", *scene), IsEmpty()) << over << walks;
        }
    }
}

// A tutorial's tip, in a frame of its own over a screen that shows a name and a button, and what each tip rule finds.
TEST_F(Audit, ATutorialTipKeepsClearOfWhatItDoesNotPointAtReadsInLinesAndAsksForItsTap) {
    show(R"(<Text at="center,center" text="Lưu Bị"/><Button name="go" at="100,100" text="Đi"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" anchor="center" at="center,center")"
         R"( size="180,90"><Text name="words" at="20,center" text="Chọn ải thứ ba."/></Panel></Panel>)");
    Node* frame = game.find("frame");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *frame, nullptr, false);
    EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Text in  \"Lưu Bị\"")));
    auditAsTip(*tip, *frame, game.find("go"), false);
    tip->setPosition(120, 110);  // over the button that it points at
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    tip->setPosition(700, 500);
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    // A gauge reads as a value along its whole track, even where its figures stand clear of the tip.
    auto* bar = scene->add<LoadingBar>();  // its left end under the tip, its figures clear of it
    bar->setContentSize({300, 22});
    bar->setPosition(500, 500);
    bar->setProgress(2, 50);
    bar->setLocalZOrder(-1);
    EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over LoadingBar")));
    bar->removeFromParent();
    // A button stacked over its row, as the city's red bag that floats over it, takes a touch all the same.
    Node* bag = layoutFromText(R"(<Layout><Button name="bag" image="ui_main/MainCity/btn_redbag.png" anchor="center")"
                               R"( at="700,500" size="60,60" stacked="true"/></Layout>)");
    scene->addChild(bag, -1);
    EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Button")));
    bag->removeFromParent();

    auto* words = game.find<Text>("words");
    EXPECT_THAT(audit::runRule("tip-words", *scene), IsEmpty());
    words->setTextAreaSize({40, 0});  // "Chọn" breaks
    EXPECT_THAT(audit::runRule("tip-words", *scene), testing::Contains(HasSubstr("lines of a word or two")));
    EXPECT_THAT(audit::runRule("tip-words", *scene), testing::Contains(HasSubstr("narrower than its longest word")));
    words->setTextAreaSize({0, 0});
    words->setTextAreaSize({words->inkBox().width * 0.6, 0});  // "Chọn ải / thứ ba.": two words a line
    EXPECT_THAT(audit::runRule("tip-words", *scene), testing::Contains(HasSubstr("lines of a word or two")));
    EXPECT_THAT(audit::runRule("tip-words", *scene), Not(testing::Contains(HasSubstr("longest word"))));
    words->setTextAreaSize({0, 0});
    words->setPosition(tip->getContentSize().width - words->getContentSize().width, words->getPositionY());
    EXPECT_THAT(audit::runRule("tip-words", *scene), ElementsAre(HasSubstr("runs to the edge of its tip")));
    words->setPositionX(tip->getContentSize().width - words->inkBox().right() - 10);  // a hair from its edge
    EXPECT_THAT(audit::runRule("tip-words", *scene), ElementsAre(HasSubstr("runs to the edge of its tip")));
    words->setPositionX(20);
    tip->setContentSize({300, 90});  // a banner drawn for longer words
    EXPECT_THAT(audit::runRule("tip-words", *scene), ElementsAre(HasSubstr("blank after its words")));
    tip->setContentSize({180, 90});

    auditAsTip(*tip, *frame, game.find("go"), true);
    EXPECT_THAT(audit::runRule("tip-continue-mark", *scene), ElementsAre(HasSubstr("shows no mark")));
    tip->addChild(layoutFromText(R"(<Layout><Image name="mark" at="160,10" size="18,15")"
                                 R"( image="ui_main/StoryLayer/jiantou_duihua.png" motion="bob"/></Layout>)"));
    EXPECT_THAT(audit::runRule("tip-continue-mark", *scene), IsEmpty());
    // Beside the words the mark keeps its room from their last letter; under them it may bob up close.
    Node* mark = game.find("mark");
    const Rect ink = audit::worldInk(*words, words);
    const std::tuple<Vec2, const char*> marks[] = {
        {{ink.right() + 4 + 9, ink.center().y}, "stands 4 points from its words"},
        {{ink.right() + 12 + 9, ink.center().y}, ""},
        {{ink.right() - 9, ink.y - 9}, ""},
    };
    for (const auto& [at, fault] : marks) {
        mark->setPosition(tip->convertToNodeSpace(at));
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-continue-mark", *scene), ElementsAre(HasSubstr(fault))) << at.x;
        } else {
            EXPECT_THAT(audit::runRule("tip-continue-mark", *scene), IsEmpty()) << at.x << "," << at.y;
        }
    }
}

// A dialog's cover, dimming or clear, lets the screen under it show through, as a picker's over its top bar: a tip
// keeps off the bar's purse and back button and stands inside or outside the bar as it would with no cover, and over
// the dialog it may stand on what the dialog hides.
TEST_F(Audit, ATutorialTipKeepsOffWhatShowsThroughACoverButNotWhatTheDialogOnItHides) {
    for (const int dim : {0, Cover::defaultOpacity}) {
        show(fmt::format(R"(<Panel style="dark" at="0,580" size="960,60"><Text at="600,30" text="35630"/>)"
                         R"(<Button name="add" style="plus" at="700,30" size="38"/></Panel>)"
                         R"(<Button name="back" style="back" at="right-4,top-0" stacked="true"/>)"
                         R"(<Button name="hidden" at="300,300" text="Đi"/>)"
                         R"(<Cover dim="{}"/><Panel style="window" at="center,center" size="560,300"/>)"
                         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0")"
                         R"( size="180,70"><Text at="20,center" text="Chọn Dễ."/></Panel></Panel>)",
                         dim));
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        const auto tipOverAt = [&](Vec2 corner) {
            tip->setPosition(tip->getPosition() + corner - tip->worldBox().origin());
            game.frame();
            return audit::runRule("tip-over", *scene);
        };
        EXPECT_THAT(tipOverAt({260, 250}), IsEmpty()) << dim;  // on the dialog, over the button that it hides
        EXPECT_THAT(tipOverAt({668, 560}), Contains(HasSubstr("lies over Button add"))) << dim;
        EXPECT_THAT(tipOverAt({770, 560}), Contains(HasSubstr("lies over Button back"))) << dim;
        // Across the foot of the bar, which frames its purse beside the dialog, as a map's star bar.
        EXPECT_THAT(tipOverAt({350, 545}), ElementsAre(HasSubstr("lies across the edge of Panel"))) << dim;
        EXPECT_THAT(tipOverAt({350, 470}), IsEmpty()) << dim;  // a line of its words under it
        scene->removeAllChildren();
    }
}

// A tip in the cell that a grid of eight heroes leaves empty reads as a ninth, and is refused where the window has room
// for it elsewhere; a grid without an empty cell, or a tip beside the grid, is left alone.
TEST_F(Audit, ATutorialTipStandsInNoEmptyCellOfAGrid) {
    for (const int heroes : {8, 9}) {
        show(fmt::format(R"(<ListView name="grid" anchor="0,0" at="40,200" size="760,300" gap="8" columns="3">)"
                         R"(<Repeat i="1..{}"><Panel style="row" size="240,90"><Text at="20,center")"
                         R"( text="Tướng {{i}}"/></Panel></Repeat></ListView>)"
                         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0")"
                         R"( size="180,70"><Text at="20,center" text="Xuất chiến!"/></Panel></Panel>)",
                         heroes));
        game.frame();
        const auto& items = game.find<ListView>("grid")->getItems();
        const Vec2 ninth{items[2]->worldBox().x + 30, items[6]->worldBox().y + 10};
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        const auto inCellAt = [&](Vec2 corner) {
            tip->setPosition(tip->getPosition() + corner - tip->worldBox().origin());
            game.frame();
            return audit::runRule("tip-in-cell", *scene);
        };
        if (heroes == 8) {
            EXPECT_THAT(inCellAt(ninth), ElementsAre(HasSubstr("stands in an empty cell of a grid")));
        } else {
            EXPECT_THAT(inCellAt(ninth), IsEmpty());
        }
        EXPECT_THAT(inCellAt({500, 80}), IsEmpty()) << heroes;
        scene->removeAllChildren();
    }
}

// A tip's words stand beside its speaker's portrait: a gap of a tight tip's is left alone, and one as wide as a banner
// drawn for a larger portrait leaves is refused, at the tip's own size whatever it is drawn at, unless the script
// places them so.
TEST_F(Audit, ATutorialTipsWordsStandBesideItsPortrait) {
    show(R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="200,300" size="420,100">)"
         R"(<Image name="head" image="ui_main/Guide/head_112" anchor="center" at="50,50" size="70,70"/>)"
         R"(<Text name="words" at="97,center" text="Nuôi thú cưng ở Cường hóa."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    auto* words = game.find<Text>("words");
    const auto apart = [this] {
        return audit::runRule("tip-words", *scene) | std::views::filter([](const std::string& fault) {
                   return fault.find("blank between the portrait") != std::string::npos;
               });
    };
    const std::tuple<double, double, bool, bool> cases[] = {
        {97, 1, false, false},    // 12 points from the portrait, as a tight tip draws it
        {160, 1, false, true},    // 75 points from it, as the banner's own place for the words leaves it
        {160, 0.6, false, true},  // the same drawn small
        {110, 1, false, false},   // 25 points from it, a little more than a tight tip leaves
        {160, 1, true, false},    // where the script places the portrait and the words on its banner
    };
    for (const auto& [at, scale, scripted, refused] : cases) {
        words->setPositionX(at);
        tip->setScale(scale);
        auditAsScriptedTip(*tip, scripted);
        game.frame();
        EXPECT_EQ(!std::ranges::empty(apart()), refused) << at << " at " << scale;
    }
}

// A tip stands on one side of a line that parts a panel's rows, as the hero page's divider under a talent: one across
// it is refused where the window has room, one below it is not.
TEST_F(Audit, ATutorialTipStandsOnOneSideOfADivider) {
    show(R"(<Panel style="row" at="100,150" size="700,300"><Text at="120,250" text="Thiên phú Thực Thần"/>)"
         R"(<Image name="line" style="divider" at="center,150" size="500,10"/></Panel>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
         R"(<Text at="16,center" text="Sao càng nhiều."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const Rect line = game.find("line")->worldBox();
    const auto across = [this] {
        return std::ranges::count_if(audit::runRule("tip-over", *scene), [](const std::string& fault) {
            return fault.find("a line that parts the rows") != std::string::npos;
        });
    };
    const std::pair<Vec2, bool> cases[] = {
        {{line.right() - 120, line.y - 30}, true},    // its middle on the line's end
        {{line.right() - 120, line.y - 100}, false},  // under it, in the same panel
    };
    for (const auto& [corner, refused] : cases) {
        tip->setPosition(tip->getPosition() + corner - tip->worldBox().origin());
        game.frame();
        EXPECT_EQ(across(), refused ? 1 : 0) << corner.y;
    }
}

// A tip keeps some room from what it leaves in view where the window has it: one squeezed between two labels, and one
// over a hero who stands on the screen or a god's beast drawn as a picture, are refused; one pressed against a single
// label's end is refused only as running on from its words.
TEST_F(Audit, ATutorialTipKeepsRoomAboutItAndClearOfTheHeroWhereTheWindowHasRoom) {
    show(R"(<Text name="left" at="100,400" text="Tướng Lv.2"/><Text name="right" at="600,400" text="Cấp đội Lv.3"/>)"
         R"(<Figure name="hero" figure="hero60" at="700,120"/>)"
         R"(<Image name="beast" image="images/WuShenImg/100001.png" at="420,160" size="220,220"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="300,90">)"
         R"(<Text at="20,center" text="Cấp tướng không vượt quá cấp đội."/></Panel></Panel>)");
    const auto moveTo = [](Node& node, Vec2 corner) {  // the lower left corner of its box, in the window
        node.setPosition(node.getPosition() + corner - Vec2{node.worldBox().x, node.worldBox().y});
    };
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const Rect left = game.find("left")->worldBox();
    Node& right = *game.find("right");
    moveTo(right, {left.right() + 308, left.y});
    const auto* figure = game.find<Figure>("hero");
    const Rect hero = figure->toWorld().apply(figure->drawnBox());
    const Rect beast = game.find("beast")->worldBox();  // a god's beast, drawn as a plain picture
    const std::tuple<Vec2, bool, const char*> cases[] = {
        {{left.right() + 4, left.y - 30}, true, "is squeezed between"},     // four points from each label
        {{left.right() + 4, left.y - 30}, false, "beside it on its line"},  // against the left one alone
        {{hero.center().x - 150, hero.center().y - 45}, false, "lies over Figure"},
        {{100, 150}, true, ""},
        {{beast.center().x - 150, beast.center().y - 45}, false, "lies over ImageView beast"},
    };
    for (const auto& [at, rightShows, fault] : cases) {
        right.setVisible(rightShows);
        moveTo(*tip, at);
        game.frame();
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Contains(HasSubstr(fault))) << at.x << "," << at.y;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << at.x << "," << at.y;
        }
    }
}

// What stands off a tip's corner squeezes it on neither axis: a tip with a label close over it and a button close under
// it is refused as squeezed between them, but not where the button stands off its lower corner, a few points beside it,
// as the star rise's "+" beside a card. Room for the tip lies a few points away, clear of both.
TEST_F(Audit, ATutorialTipIsSqueezedOnlyByWhatStandsBesideIt) {
    show(R"(<Text name="over" anchor="0,0" at="100,306" text="Tướng Lv.2"/>)"
         R"(<Button name="add" anchor="0,0" at="0,150" size="40,40" text="+"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" anchor="0,0" at="100,200" size="300,100">)"
         R"(<Text at="20,center" text="Cấp tướng không vượt quá cấp đội."/></Panel></Panel>)");
    auditAsTip(*game.find<Widget>("tip"), *game.find("frame"), nullptr, false);
    Node& add = *game.find("add");
    for (const auto& [x, squeezed] : {std::pair{380.0, true}, std::pair{402.0, false}}) {
        add.setPosition(x, 150);
        game.frame();
        ASSERT_GT(game.find("tip")->worldBox().y - add.worldBox().top(), 4);
        EXPECT_EQ(!audit::runRule("tip-over", *scene).empty(), squeezed) << x;
        if (squeezed) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Contains(HasSubstr("is squeezed between"))) << x;
        }
    }
}

// A hero who walks to and fro across a scene may stand anywhere on it: a tip on the far end of the scene is left alone
// while the hero stands at the other end, and refused once it walks.
TEST_F(Audit, ATutorialTipKeepsOffTheSceneThatAHeroWalksAcross) {
    show(R"(<Image name="scene" image="scene/garden" at="100,300" size="500,150"/>)"
         R"(<Figure name="hero" figure="hero60" at="160,310"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,90">)"
         R"(<Text at="20,center" text="Sao càng nhiều."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    tip->setPosition(tip->getPosition() + Vec2{390, 330} - tip->worldBox().origin());
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
    game.find<Figure>("hero")->runAction(
        act::repeatForever(act::sequence({act::moveBy(2, {220, 0}), act::moveBy(2, {-220, 0})})));
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Figure")));
}

// A hero who has said how far he walks across his scene takes only that stretch of it, facing either way: a tip on the
// rest of the scene is left alone while he walks, and one on his walk is refused.
TEST_F(Audit, ATutorialTipMayStandInTheSceneOffTheStretchThatItsHeroWalks) {
    show(R"(<Image name="scene" image="scene/garden" at="100,300" size="700,150"/>)"
         R"(<Figure name="hero" figure="hero60" at="160,310"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,90">)"
         R"(<Text at="20,center" text="Sao càng nhiều."/></Panel></Panel>)");
    auto& hero = *game.find<Figure>("hero");
    hero.runAction(act::repeatForever(act::sequence({act::moveBy(2, {120, 0}), act::moveBy(2, {-120, 0})})));
    walksAcross(hero, 160, 280);
    // He turns at each end of his walk, and takes the same stretch facing either way.
    const Rect facingRight = figureShown(hero);
    hero.setScaleX(-hero.getScaleX());
    EXPECT_EQ(figureShown(hero), facingRight);
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    for (const auto& [x, refused] : {std::pair{560.0, false}, {250.0, true}}) {
        tip->setPosition(tip->getPosition() + Vec2{x, 330} - tip->worldBox().origin());
        game.frame();
        if (refused) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Figure"))) << x;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << x;
        }
    }
}

// A walker of the city paces a strip of the square: a tip over the band that his head passes, at the strip's far end,
// is refused while he stands at the other end, since he walks under it a moment later; one above his head or low
// enough for his legs alone to pass behind it is left alone. A walker drawn as a touch button is judged by his figure
// alike, not as a control.
class WalkerKinds : public Audit, public testing::WithParamInterface<std::string_view> {};

TEST_P(WalkerKinds, ATutorialTipKeepsOffTheStripThatAWalkerPaces) {
    const std::string opening = GetParam() == "Button"
                                    ? R"(<Button name="walker" image="ui_main/main_c_01.png" stacked="true")"
                                    : R"(<Panel name="walker" stacked="true")";
    show(opening + R"( at="100,100" size="100,160"><Figure name="hero" figure="hero60" at="50,10"/></)" +
         std::string(GetParam()) + ">" +
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,90">)"
         R"(<Text at="20,center" text="Mở Tiệm Game."/></Panel></Panel>)");
    Node& walker = *game.find("walker");
    walker.runAction(act::repeatForever(act::sequence({act::moveTo(6, {700, 100}), act::moveTo(6, {100, 100})})));
    walksAcross(walker, 100, 700);
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const Rect hero = figureShown(*game.find<Figure>("hero"));
    ASSERT_GT(hero.width, 600);      // all along his walk
    ASSERT_GT(hero.height, 2 * 92);  // his legs reach down under a tip low beside his head
    const std::pair<Vec2, bool> cases[] = {
        {{620, hero.center().y}, true},        // where his head passes a few seconds on
        {{620, hero.top() + 40}, false},       // above his head wherever he walks
        {{620, hero.center().y - 92}, false},  // over his legs alone
        {{60, hero.center().y - 92}, false},   // over his legs where he stands now
    };
    for (const auto& [corner, refused] : cases) {
        tip->setPosition(tip->getPosition() + corner - tip->worldBox().origin());
        game.frame();
        if (refused) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Figure"))) << corner.y;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << corner.y;
        }
    }
    // The hint that he carries in a bubble over his head reads as words, where he stands now.
    auto* bubble = walker.add<Panel>(Size{120, 50});
    bubble->setName("bubble");
    bubble->setStacked(true);
    bubble->setPosition(0, 220);
    bubble->add<Text>("Chúa công nhớ nhé!")->setPosition(60, 25);
    game.frame();
    tip->setPosition(tip->getPosition() + bubble->worldBox().origin() - tip->worldBox().origin());
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Contains(HasSubstr("lies over Panel walker.bubble")));
}

INSTANTIATE_TEST_SUITE_P(Drawn, WalkerKinds, testing::Values("Panel", "Button"));

// A walker that its screen moves on step by step, with no action of its own, round a loop that rises as he walks back,
// as the homestead's: a tip where his head passes at the loop's top is refused while he stands at its foot.
TEST_F(Audit, ATutorialTipKeepsOffTheLoopThatAWalkerWalksStepByStep) {
    show(R"(<Panel name="walker" stacked="true" at="100,100" size="100,160"><Figure name="hero" figure="hero60")"
         R"( at="50,10"/></Panel>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,90">)"
         R"(<Text at="20,center" text="Ngự Viên đã mở."/></Panel></Panel>)");
    Node& walker = *game.find("walker");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const Rect standing = figureShown(*game.find<Figure>("hero"));
    const Vec2 overHisLoopsTop{620, standing.top() + 200 - 45};
    tip->setPosition(tip->getPosition() + overHisLoopsTop - tip->worldBox().origin());
    game.frame();
    ASSERT_THAT(audit::runRule("tip-over", *scene), IsEmpty());  // not yet said to walk: a figure beside it
    walksAround(walker, {100, 100, 600, 250});
    ASSERT_TRUE(walksAbout(walker));
    EXPECT_GT(walkersHeads(*game.find<Figure>("hero")).top(), standing.top() + 240);
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr("lies over Figure")));
    tip->setPosition(tip->getPosition() + Vec2{0, 100});  // above his head wherever he walks
    game.frame();
    EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty());
}

// A scene of a tutorial tip of one line, 300 by 90 points, whose step points at the button "go".
class TipForGo : public LayoutTest {
protected:
    // Shows `around`, which lays out "go", under the tutorial's frame, with the tip's middle at `at`.
    void showTipForGo(const std::string& around, Vec2 at) {
        scene->removeAllChildren();
        show(around +
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" anchor="center" size="300,90">)"
             R"(<Text name="words" at="20,center" text="Chọn ải thứ ba."/></Panel></Panel>)");
        auto* tip = game.find<Widget>("tip");
        tip->setPosition(at);
        auditAsTip(*tip, *game.find("frame"), game.find("go"), false);
        game.frame();
    }
};

// A tip that points at a widget stands beside it where the window has room there: one across the window is refused,
// one beside the button is not, and neither is one far off where rows of words fill all the room about the button.
TEST_F(TipForGo, StandsBesideItsWidgetWhereTheWindowHasRoom) {
    std::string rows;
    for (int y = 20; y <= 620; y += 40) {
        for (int x = 0; x < 960; x += 240) {
            if (std::abs(y - 100) > 20 || x > 0)
                rows += fmt::format(R"(<Text at="{},{}" text="Lưu Bị Quan Vũ"/>)", x + 110, y);
        }
    }
    const std::tuple<bool, Vec2, bool> cases[] = {
        {false, {700, 500}, true},   // across the window from the button
        {false, {280, 100}, false},  // beside it
        {true, {700, 500}, false},   // no room about it
    };
    for (const auto& [crowded, at, refused] : cases) {
        showTipForGo(std::string(R"(<Button name="go" at="60,100" text="Đi"/>)") + (crowded ? rows : ""), at);
        if (refused) {
            EXPECT_THAT(audit::runRule("tip-near", *scene), ElementsAre(HasSubstr("points from Button go"))) << at.x;
        } else {
            EXPECT_THAT(audit::runRule("tip-near", *scene), IsEmpty()) << at.x << crowded;
        }
    }
}

// Walls of buttons leave the tip a corridor from the button that it points at, a hair taller than the tip, and rooms
// in it. A tip far off is refused where a room beside the button holds it with a hair about it; and a tip squeezed in
// the corridor away from the button passes where the roomy places lie farther off still, and is refused where one lies
// nearer the button than it stands.
TEST_F(TipForGo, StandsNearItsWidgetCrampedRatherThanRoomyFarOff) {
    constexpr double floor = 300, ceiling = 398;  // 90 points of tip, 4 points of room above and below it
    const auto wallsAbout = [&](std::vector<Room> rooms) {
        return ::wallsAbout(floor, ceiling, 100, std::move(rooms));
    };
    const std::tuple<const char*, std::string, Vec2, const char*, const char*> cases[] = {
        {"tip-near",
         wallsAbout({{104, 412, ceiling}, {700, 960, 640}}),
         {830, 500},
         "points from Button go",
         "a cramped room beside the button"},
        {"tip-near", wallsAbout({{700, 960, 640}}), {830, 500}, "", "no room beside it"},
        {"tip-over",
         wallsAbout({{300, 620, ceiling}, {640, 960, 640}}),
         {460, 349},
         "",
         "squeezed nearer than the roomy place"},
        {"tip-over",
         wallsAbout({{300, 620, 640}, {640, 960, ceiling}}),
         {800, 349},
         "is squeezed between",
         "squeezed beyond a roomy place"},
    };
    for (const auto& [rule, walls, at, fault, what] : cases) {
        showTipForGo(R"(<Button name="go" anchor="0,0" at="20,329" size="80,40" text="Đi"/>)" + walls, at);
        if (*fault) {
            EXPECT_THAT(audit::runRule(rule, *scene), ElementsAre(HasSubstr(fault))) << what;
        } else {
            EXPECT_THAT(audit::runRule(rule, *scene), IsEmpty()) << what;
        }
    }
}

// Beside the button only a slot a hair taller than the tip holds it, cramped; a band across the window above, a little
// farther off, holds it with all its room. A tip drawn large in a line stands there, in the open, as the placing of
// tips sets it; one drawn small, though as large in the window, is refused: it would stand in the slot.
TEST_F(TipForGo, StandsLargeInTheOpenALittleFartherThanACrampedSlot) {
    const std::string walls = R"(<Button anchor="0,0" at="0,0" size="960,300"/>)"
                              R"(<Button anchor="0,0" at="410,300" size="550,98"/>)"
                              R"(<Button anchor="0,0" at="0,398" size="960,62"/>)"
                              R"(<Button anchor="0,0" at="0,460" size="100,180"/>)"
                              R"(<Button anchor="0,0" at="440,460" size="520,180"/>)";
    for (const auto& [scale, fault] : {std::pair{1.0, ""}, std::pair{0.7, "points from Button go"}}) {
        showTipForGo(R"(<Button name="go" anchor="0,0" at="20,329" size="80,40" text="Đi"/>)" + walls, {270, 525});
        auto* tip = game.find<Widget>("tip");
        tip->setContentSize({300 / scale, 90 / scale});
        tip->setScale(scale);
        game.frame();
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-near", *scene), ElementsAre(HasSubstr(fault))) << scale;
        } else {
            EXPECT_THAT(audit::runRule("tip-near", *scene), IsEmpty()) << scale;
        }
    }
}

// Rows of names with a little more than the tip's height and `tipRoom` between them: a tip in the middle of a gap is
// squeezed, since it may stand against one row with all its room from the other; so standing, it passes. Where the
// gap leaves it all its room on one side only with less than a quarter of it on the other, the middle is its place.
TEST_F(Audit, ATutorialTipSqueezedBetweenTwoRowsTakesTheRoomOnOneSideOfThem) {
    std::string rows;
    for (int y = 20; y <= 620; y += 150) {
        for (int x = 110; x < 960; x += 240) {
            const char* name = x != 350 ? "" : y == 170 ? "lower" : y == 320 ? "upper" : "";
            rows += fmt::format(R"(<Text name="{}" at="{},{}" text="Lưu Bị Quan Vũ"/>)", name, x, y);
        }
    }
    show(rows + R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" anchor="0,0" size="300,90">)"
                R"(<Text at="20,center" text="Chọn ải thứ ba."/></Panel></Panel>)");
    const Rect lower = audit::worldInk(*game.find<Widget>("lower"), game.find<Text>("lower"));
    const Rect upper = audit::worldInk(*game.find<Widget>("upper"), game.find<Text>("upper"));
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const std::tuple<double, double, const char*> cases[] = {
        {1.5, 0.75, "is squeezed between"},  // three quarters of the room on either side
        {1.5, 0.45, ""},                     // against the lower row, with all the room under the upper
        {1.2, 0.6, ""},                      // all the room on one side would leave a fifth on the other
    };
    for (const auto& [spare, above, fault] : cases) {
        tip->setContentSize({300, upper.y - lower.top() - spare * tipRoom});
        tip->setPosition({300, lower.top() + above * tipRoom});
        game.frame();
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), ElementsAre(HasSubstr(fault))) << above;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << above;
        }
    }
}

// Beside a title that stands across the top of a frame of words, as a window's on its plate, the tip may stand across
// that edge, in the frame's header; not across its foot, nor across the top of a frame without a title.
TEST_F(Audit, ATutorialTipMayStandAcrossAFramesTopBesideItsTitle) {
    const std::tuple<bool, bool, const char*> cases[] = {
        {true, true, ""}, {true, false, "lies across the edge of"}, {false, true, "lies across the edge of"}};
    for (const auto& [titled, atTop, fault] : cases) {
        scene->removeAllChildren();
        show(fmt::format(R"(<Image name="box" image="theme/panel_inset" at="480,300" size="560,300">)"
                         R"(<Text at="60,150" text="Lv.2"/>{}</Image>)",
                         titled ? R"(<Text at="280,300" text="Tất cả"/>)" : "") +
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" anchor="0,0" size="160,60">)"
             R"(<Text at="20,center" text="Về thành."/></Panel></Panel>)");
        const Rect box = game.find("box")->worldBox();
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        tip->setPosition({box.right() - 180, (atTop ? box.top() : box.y) - 25});
        game.frame();
        const auto across = testing::Contains(HasSubstr("lies across the edge of"));
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), across) << titled << atTop;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << titled << atTop;
        }
    }
}

// A tip stands inside a frame that holds words or icons or outside it, whatever the frame's size: one across the edge
// of a small box of words, as a hero's level box, is refused where the window has room; a frame of neither is scenery.
TEST_F(Audit, ATutorialTipStandsInsideOrOutsideEachFrameOfWords) {
    const auto moveTo = [](Node& node, Vec2 corner) {  // the lower left corner of its box, in the window
        node.setPosition(node.getPosition() + corner - Vec2{node.worldBox().x, node.worldBox().y});
    };
    const std::tuple<const char*, Vec2, bool> cases[] = {
        {R"(<Image name="box" image="theme/panel_inset" at="330,430" size="330,85">)"
         R"(<Text at="60,42" text="Lv.2"/><Text at="270,42" text="Lv.3"/></Image>)",
         {240, 440},
         true},  // across the top of a picture that stretches about its words
        {R"(<Panel name="box" style="row" at="330,430" size="330,85">)"
         R"(<Text at="60,42" text="Lv.2"/><Text at="270,42" text="Lv.3"/></Panel>)",
         {240, 440},
         true},  // of a panel
        {R"(<Image name="box" image="theme/panel_inset" at="330,430" size="330,85">)"
         R"(<Text at="60,42" text="Lv.2"/><Text at="270,42" text="Lv.3"/></Image>)",
         {240, 530},
         false},  // above it
        {R"(<Image name="box" image="theme/panel_inset" at="330,430" size="330,85">)"
         R"(<Image at="60,42" image="images/card/112/11" size="70,70"/></Image>)",
         {240, 440},
         true},  // of a box of icons, as a stage's enemies
        {R"(<Image name="box" image="theme/panel_inset" at="330,430" size="330,85"/>)", {240, 440}, false},
    };
    for (const auto& [box, at, refused] : cases) {
        scene->removeAllChildren();
        show(std::string(box) +
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
             R"(<Text at="20,center" text="Cấp tướng tăng."/></Panel></Panel>)");
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        moveTo(*tip, at);
        game.frame();
        const auto across = testing::Contains(HasSubstr("lies across the edge of"));
        if (refused) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), across) << box;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Not(across)) << box;
        }
    }
}

// A tip inside a window keeps off the gilt corners that its nine-sliced picture keeps whole however far it stretches:
// one on a corner is refused where the window has room for it clear of them; one inside them, or outside the window,
// is not.
TEST_F(Audit, ATutorialTipKeepsOffTheCornersOfAWindow) {
    const std::pair<Vec2, bool> cases[] = {{{120, 100}, true}, {{400, 300}, false}, {{860, 560}, false}};
    for (const auto& [at, refused] : cases) {
        scene->removeAllChildren();
        show(R"(<Image name="box" style="window" at="100,80" size="700,460"/>)"
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
             R"(<Text at="20,center" text="Cấp tướng tăng."/></Panel></Panel>)");
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        tip->setPosition(tip->getPosition() + at - Vec2{tip->worldBox().x, tip->worldBox().y});
        game.frame();
        const auto onCorner = testing::Contains(HasSubstr("lies on a corner of"));
        if (refused) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), onCorner) << at.x;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Not(onCorner)) << at.x;
        }
    }
}

// A tip stands inside a window's frame or beside it, off the border that its art draws, and off the window's edge: one
// on the border or pressed to the edge is refused; one that keeps its room inside or outside the frame is not, nor one
// on the border beside a button that stands on it.
TEST_F(Audit, ATutorialTipStandsOffAFramesBorderAndTheWindowsEdge) {
    struct Case {
        Vec2 at;  // the tip's lower left corner
        bool pointsAtTheButton;
        const char* fault;
        const char* what;
    };
    const Case cases[] = {
        {{90, 300}, false, "stands on the border of ImageView box", "across the frame's left side"},
        {{103, 300}, false, "stands on the border of ImageView box", "inside, on the border as drawn"},
        {{140, 300}, false, "", "inside, clear of the border"},
        {{300, 555}, false, "", "above the frame"},
        {{300, 466}, false, "stands on the border of ImageView box", "under the frame's top, on it"},
        {{300, 564}, false, "stands 6 points from the window's edge", "against the window's top"},
        {{400, 50}, false, "stands on the border of ImageView box", "on the frame's foot"},
        {{400, 50}, true, "", "on the foot, beside the button that stands on it"},
    };
    for (const Case& each : cases) {
        scene->removeAllChildren();
        show(R"(<Image name="box" style="window" at="100,80" size="700,460"/>)"
             R"(<Button name="go" anchor="0,0" at="250,60" size="120,50" text="Đi"/>)"
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
             R"(<Text at="20,center" text="Cấp tướng tăng."/></Panel></Panel>)");
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), each.pointsAtTheButton ? game.find("go") : nullptr, false);
        tip->setPosition(tip->getPosition() + each.at - tip->worldBox().origin());
        game.frame();
        if (*each.fault) {
            EXPECT_THAT(audit::runRule("tip-border", *scene), ElementsAre(HasSubstr(each.fault))) << each.what;
        } else {
            EXPECT_THAT(audit::runRule("tip-border", *scene), IsEmpty()) << each.what;
        }
    }
}

// Under a band across the window, as the top bar, a tip may hang right under its foot, far from the words on it; across
// the foot it lies on the band's edge.
TEST_F(Audit, ATutorialTipMayHangRightUnderABandAcrossTheWindow) {
    show(R"(<Image name="bar" style="window" at="0,560" size="960,80"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
         R"(<Text at="20,center" text="Cấp tướng tăng."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const std::pair<double, const char*> cases[] = {
        {2, ""},                                        // a hair under the foot
        {-6, "stands on the border of ImageView bar"},  // across it
        {tipBorderRoom - 1, ""},                        // as far as from a frame's border, and nearer
    };
    for (const auto& [under, fault] : cases) {
        tip->setPosition(tip->getPosition() + Vec2{300, 560 - under} - Vec2{tip->worldBox().x, tip->worldBox().top()});
        game.frame();
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-border", *scene), ElementsAre(HasSubstr(fault))) << under;
        } else {
            EXPECT_THAT(audit::runRule("tip-border", *scene), IsEmpty()) << under;
        }
    }
}

// A tip keeps off what its widget stands on, kept in view with it, as an egg's pedestal: one over the pedestal is
// refused where the window has room clear of it, one beside it is not.
TEST_F(Audit, ATutorialTipKeepsOffWhatItsWidgetStandsOn) {
    show(R"(<Image name="pedestal" image="theme/panel_inset" anchor="center" at="480,200" size="240,60"/>)"
         R"(<Button name="egg" anchor="center" at="480,280" size="100,120" text="Trứng"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
         R"(<Text at="20,center" text="Chạm vào trứng."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    const Node* egg = game.find("egg");
    const Rect kept = egg->worldBox().united(game.find("pedestal")->worldBox());
    auditAsTip(*tip, *game.find("frame"), egg, false, kept);
    const std::pair<Vec2, const char*> cases[] = {
        {{480, 150}, "lies over what Button egg"},  // on the pedestal, under the egg
        {{480, 450}, ""},                           // above the egg
    };
    for (const auto& [at, fault] : cases) {
        tip->setPosition(tip->getPosition() + at - tip->worldBox().center());
        game.frame();
        if (*fault) {
            EXPECT_THAT(audit::runRule("tip-over", *scene), testing::Contains(HasSubstr(fault))) << at.y;
        } else {
            EXPECT_THAT(audit::runRule("tip-over", *scene), IsEmpty()) << at.y;
        }
    }
}

// A tip a hair from a line of words reads as laid on it: 3 pixels or less is refused where the window has room for it.
TEST_F(Audit, ATutorialTipStandsMoreThanThreePixelsFromWords) {
    show(R"(<Text name="words" anchor="center" at="480,320" text="Đạt cấp tối đa của bậc"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
         R"(<Text at="20,center" text="Cường hóa."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), nullptr, false);
    const auto* text = game.find<Text>("words");
    const Rect words = audit::worldInk(*text, text);
    const std::pair<double, bool> cases[] = {{2, true}, {3, true}, {4, false}, {6, false}};  // pixels below the words
    for (const auto& [gap, refused] : cases) {
        tip->setPosition(tip->getPosition() + Vec2{words.center().x, words.y - gap - 35} - tip->worldBox().center());
        game.frame();
        const auto faults = audit::runRule("tip-over", *scene);
        EXPECT_EQ(std::ranges::count_if(faults,
                                        [](const std::string& fault) {
                                            return fault.find("pixels from Text words") != std::string::npos;
                                        }),
                  refused ? 1 : 0)
            << gap << ": " << testing::PrintToString(faults);
    }
}

// A tip by a widget beside a line of words, on its level, nearer than a line's height to their end, reads as one
// crowded block with them: it is refused where the window has room for it a line's height off; above the line it may
// stand close.
TEST_F(Audit, ATutorialTipStandsALinesHeightFromTheEndOfWordsOnItsLine) {
    show(R"(<Text name="words" anchor="center" at="300,320" text="Mở đường qua Quảng Tông."/>)"
         R"(<Button name="go" anchor="center" at="560,220" size="80,40" text="Đi"/>)"
         R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" size="200,70">)"
         R"(<Text at="20,center" text="Vào trận."/></Panel></Panel>)");
    auto* tip = game.find<Widget>("tip");
    auditAsTip(*tip, *game.find("frame"), game.find<Widget>("go"), false);
    const auto* text = game.find<Text>("words");
    const Rect words = audit::worldInk(*text, text);
    const double line = lineHeight(text->inkStyles().front());
    const std::tuple<const char*, Vec2, bool> cases[] = {
        {"7 pixels after the words", {words.right() + 7 + 100, words.center().y}, true},
        {"half a line after them", {words.right() + line / 2 + 100, words.center().y}, true},
        {"a line after them", {words.right() + line + 1 + 100, words.center().y}, false},
        {"7 pixels above them", {words.center().x, words.top() + 7 + 35}, false},
    };
    for (const auto& [where, at, refused] : cases) {
        tip->setPosition(tip->getPosition() + at - tip->worldBox().center());
        game.frame();
        const auto faults = audit::runRule("tip-over", *scene);
        EXPECT_EQ(std::ranges::count_if(faults,
                                        [](const std::string& fault) {
                                            return fault.find("from the end of Text words") != std::string::npos;
                                        }),
                  refused ? 1 : 0)
            << where << ": " << testing::PrintToString(faults);
    }
}

// A tip that points at nothing, outside a frame of words, as the city's chat, nearer to its edge than a line of them
// reads as pressed against it; and one beside plain words on their line, as a stage's description, nearer to their
// end, as running on from them: refused where the window has room for it farther off, and passed a line away.
TEST_F(Audit, ATutorialTipThatPointsAtNothingStandsALineOfWordsFromAFrameOfThemOrTheirEnd) {
    const std::tuple<const char*, const char*, const char*> besides[] = {
        {R"(<Panel name="chat" style="row" anchor="0,0" at="40,300" size="300,100">)"
         R"(<Text name="said" at="20,center" text="Mạnh Hoạch mua Thẻ tháng."/></Panel>)",
         "chat", "a frame of words"},
        {R"(<Text name="said" anchor="0,0.5" at="40,350" text="Đánh bại Trương Giác."/>)", "said", "on its line"},
    };
    for (const auto& [beside, name, kind] : besides) {
        scene->removeAllChildren();
        show(std::string(beside) +
             R"(<Panel name="frame" size="960,640"><Panel name="tip" style="tip" at="0,0" )"
             R"(size="200,70"><Text at="20,center" text="Chương mới đang chờ!"/></Panel></Panel>)");
        auto* tip = game.find<Widget>("tip");
        auditAsTip(*tip, *game.find("frame"), nullptr, false);
        const double line = lineHeight(game.find<Text>("said")->inkStyles().front());
        const Rect box = game.find<Widget>(name)->worldBox();
        const std::tuple<const char*, double, bool> cases[] = {
            {"7 pixels right of it", 7, true},
            {"half a line right of it", line / 2, true},
            {"a line right of it", line + 1, false},
        };
        for (const auto& [where, gap, refused] : cases) {
            tip->setPosition(tip->getPosition() + Vec2{box.right() + gap + 100, box.center().y} -
                             tip->worldBox().center());
            game.frame();
            const auto faults = audit::runRule("tip-over", *scene);
            EXPECT_EQ(std::ranges::count_if(
                          faults, [kind](const std::string& fault) { return fault.find(kind) != std::string::npos; }),
                      refused ? 1 : 0)
                << name << ", " << where << ": " << testing::PrintToString(faults);
        }
    }
}

}  // namespace
