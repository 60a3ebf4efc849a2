#pragma once

#include <functional>

#include "tables/arena.h"
#include "ui/view.h"

class Figure;

// A camp of the map: a boss camp every fifth, the taken ones stamped, the next one marked.
class TerritoryListItem : public View {
public:
    static constexpr int BOSS_EVERY = 5;

    TerritoryListItem();

    void OnItemViewComplete(std::function<void()> onSelect);
    void OnUpdateItem(int order, const TerritoryCamp& camp);
    void OnSelectItem();
    void OnUnSelectItem();
    void OnClearItem();

private:
    int order_ = 0;
    bool headShown_ = false;
    Weak<Node> highlight_;
    Weak<Node> marker_;
};

// The camp map: one row of cells, built ten a tick; a selection waits for its cell.
class TerritoryList {
public:
    using OnSelect = std::function<void(int index, const TerritoryCamp& camp)>;
    static constexpr double CELL_WIDTH = 81, CELL_HEIGHT = 95;

    TerritoryList(const Weak<ScrollView>& view, OnSelect onSelect);

    void UpdateTerritoryList();
    void select(int index);

private:
    void buildCell(int index);

    Weak<ScrollView> view_;
    OnSelect onSelect_;
    std::vector<Weak<TerritoryListItem>> cells_;
    std::optional<int> pending_;
    std::optional<int> selected_;
};

// A defender: name, job and figure.
class TerritoryHeroListItem : public View {
public:
    TerritoryHeroListItem();

    void OnUpdateItem(const RobotHero& hero);
    // The figure is made again only for another hero.
    void UpdateArmature(int cardId);

private:
    int cardId_ = 0;
};

// The selected camp's defenders, five to a row.
class TerritoryHeroList {
public:
    static constexpr std::size_t MOST_DEFENDERS = 10;

    explicit TerritoryHeroList(const Weak<ListView>& view) : view_(view) {}

    void UpdateTerritoryHeroList(int order);

private:
    Weak<ListView> view_;
};
