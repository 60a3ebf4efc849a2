#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

class PackageItem;

// A dialog whose slider picks an amount from 1 to `most()`.
class AmountDialog : public Screen {
protected:
    AmountDialog(std::string_view layout, std::string_view name, double lowestPercent = 0);

    void slideTo(double percent);
    virtual std::int64_t most() const = 0;
    virtual void showAmount() = 0;

    std::int64_t m_iItemNum = 1;

private:
    Weak<Slider> m_SrSaleNum = widget("center.m_SrSaleNum");
    double lowestPercent_;
};

// One that stays open until the bag is refreshed, so a refusal leaves its amount as it is.
class BagAmountDialog : public AmountDialog {
protected:
    BagAmountDialog(std::string_view layout, std::string_view name, const ItemTriple& item);

    std::int64_t most() const override;
    ItemTriple chosen() const { return {item_.type, item_.id, m_iItemNum}; }

    ItemTriple item_;
    Weak<PackageItem> m_PackageItem;
};

class PackageSale : public BagAmountDialog {
public:
    explicit PackageSale(const ItemTriple& item);

private:
    void showAmount() override;
    void confirm();
};

// Opens several boxes or packs at once.
class PackageUse : public BagAmountDialog {
public:
    explicit PackageUse(const ItemTriple& item);

private:
    void showAmount() override;
};

class PackageCombine : public BagAmountDialog {
public:
    PackageCombine(const ItemTriple& product, const ItemTriple& fragments);

private:
    std::int64_t most() const override;
    void showAmount() override;

    ItemTriple product_;
    int unitCost_;
    Weak<PackageItem> productCell_;
};

struct GiftReceiver {
    std::int64_t uin = 0;
    int groupId = 0;
    std::string name;
};

class PackageSend : public AmountDialog {
public:
    PackageSend(int type, int id, GiftReceiver receiver);

private:
    std::int64_t most() const override;
    void showAmount() override;
    void send();

    int type_, id_;
    GiftReceiver receiver_;
};
