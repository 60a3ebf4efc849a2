#pragma once

#include "base/accessors.h"
#include "base/events.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/adventure_blocks.h"

inline constexpr int DAILY_ADVENTURE = 1;
inline constexpr int TREASURE_MAP_ADVENTURE = 2;

struct TreasureMapProgress {
    int treasureMapId = 0;
    std::string fragments;
};

struct AdventurePanelInfo {
    std::string registryName;
    int eventType = 0;
    int nodeId = 0;
};

// The boost of this type restores HP instead of raising an attribute, and is not kept.
inline constexpr int ADVENTURE_HP_RESTORE = 7;

// Raised when an event gives a boost, before it is stored: the store keeps it as `getLastBuff`.
struct AdventureBuffGained : helper::NamedEvent<"adventure_buff_gained"> {};
// Raised when the store lets go of the open event panel, which is still `getCurPanelInfo`.
struct AdventurePanelDropped : helper::NamedEvent<"adventure_panel_dropped"> {};

// The adventure board. Its types are 1, the daily adventure, and 2, that of a treasure map.
class AdventureData {
    // What the event screens and the reply handlers pass to each other; the day change forgets it.
    struct Scratch {
        std::optional<int> eventId, eventType, banditVariant;
        std::string fateAnswer;
        bool riddleSolved = false;
        int treasureMapId = 0;
        std::map<int, double> fullHp;
    };

    std::vector<AdventureMapRow> maps_;
    int type_ = 0;
    AdventurePanelInfo panel_;
    bool panelOpen_ = false;
    AdventureBuff lastBuff_;
    Scratch scratch_;
    TreasureMapProgress remembered_;
    int fragment_ = 0;

public:
    static constexpr Scope scope = Scope::Player;

    void setQiYuData(std::vector<AdventureMapRow> maps);
    Found<AdventureMapRow> getQiYuData(int type) { return atPosition(maps_, type); }
    AdventureMapRow getTargetMap(int type) { return getQiYuData(type) ? *getQiYuData(type) : AdventureMapRow(); }
    bool isRunning(int type) const;
    LineUp getTeam(int type) { return getQiYuData(type)->team; }
    void setTeam(int type, const LineUp& team) { getQiYuData(type)->team = team; }
    std::optional<double> getQiYuUseHp(int type, int cardId);
    void setQiYuUseHp(int type, int cardId, double percent) { getQiYuData(type)->lostHp[cardId] = percent; }
    ACCESSORS(getQiYuType, setQiYuType, type_)

    // A node that is not found changes nothing. Parameters count from 1.
    Found<AdventureNodeRow> getNodeInfo(int mapId, int nodeId);
    void setEventState(int mapId, int nodeId, AdventureNodeState state);
    void replaceEventState(int mapId, int nodeId, const AdventureEvent& notice);
    void setSingleEventState(int mapId, int nodeId, int parameter, std::int64_t state);
    void refreshRongLianState(int mapId, int nodeId, std::int64_t added);
    // The first reward of the vault not yet flagged that is that item, from 1; 0 when none is.
    int getIndexMiBaoKu(int mapId, int nodeId, const ItemTriple& item);

    std::optional<TreasureMapProgress> getCangBaoInfo(int mapId);
    void setCangBaoInfo(const std::map<int, std::string>& fragmentsByTreasureMap);
    GETTER(getTempBitMap, remembered_)
    ACCESSORS(getCurSuiPianId, setCurSuiPianId, fragment_)
    ACCESSORS(getCurCangBaoTuId, setCurCangBaoTuId, scratch_.treasureMapId)

    void addBuff(int type, const AdventureBuff& buff);
    GETTER(getLastBuff, lastBuff_)
    double getTargetAddBuff(int type, int buffType);

    // The open event panel, known by its registry name.
    void setCurOpenPanel(AdventurePanelInfo panel);
    GETTER(getCurPanelInfo, panel_)
    void removeCurOpenPanel();
    void closeCurOpenlayer();
    // Closes the open panel once the board of that type no longer holds its event, as a new day's board does not.
    void closePanelOfAnEventGone(int type);

    ACCESSORS(getCurEventId, setCurEventId, scratch_.eventId)
    ACCESSORS(getCurEventType, setCurEventType, scratch_.eventType)
    ACCESSORS(getCurMingYunAnswer, setCurMingYunAnswer, scratch_.fateAnswer)
    ACCESSORS(getMiTi, setMiTi, scratch_.riddleSolved)
    ACCESSORS(getMaoZeiType, setMaoZeiType, scratch_.banditVariant)
    void setCardMaxHP(int cardId, double hp) { scratch_.fullHp[cardId] = hp; }
    Found<const double> getCardMaxHP(int cardId) const { return lookup(scratch_.fullHp, cardId); }
    void clearAllData();

    // Whether the furnace and the vault still ask before they act. Both outlast a logout.
    bool getRongLianNotice() const;
    void setRongLianNotice(bool asks);
    bool getMiBaoKuNotice() const;
    void setMiBaoKuNotice(bool asks);

private:
    Found<AdventureMapRow> mapWithId(int mapId);
};

namespace qxdata {
AdventureData& QiYu();
}
