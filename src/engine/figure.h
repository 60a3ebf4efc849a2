#pragma once

#include "engine/node.h"

class Rig;

// The animated figure of the rule "player/<name>". It stands on its position, faces right, and starts out idle.
// Its movements are, by index: "idle", "attack", "walk", "hit", "die" and "win".
class Figure : public Node {
public:
    static constexpr double normalSpeed = 0.5;

    explicit Figure(std::string_view figure);
    Figure(std::string_view figure, int look);  // as `setLook` gives it

    // Of the figure of that name, without making it.
    static int lookCountOf(std::string_view figure);

    // "idle", "walk" and "win" repeat; the others play once and keep their last pose. Throws on an unknown name.
    void play(std::string_view movement);
    void playThenIdle(std::string_view movement);
    void playWithIndex(int index);  // over and over
    const std::string& movement() const;
    double movementSeconds() const;  // of the current movement at the current speed
    void setSpeedScale(double speed) { speed_ = speed; }
    // Called at the end of each play, also of a repeating one.
    void setMovementListener(std::function<void(const std::string& movement)> listener);

    int lookCount() const;
    int getLook() const { return look_; }
    void setLook(int look);  // from 1; lowered to the highest look that it has

    const std::string& figureName() const { return figure_; }
    Size figureSize() const;  // unscaled, the room of its rig, which its pictures need not fill
    // Where it puts ink through its current movement, in its own coordinates: what a player sees of it.
    Rect drawnBox() const;
    // Where it draws its head through its current movement, in its own coordinates, what it holds left out: where its
    // rig marks no head, the upper half of what it draws, its middle half across.
    Rect headBox() const;
    // Where it draws its head at this moment of its movement, in its own coordinates, as `headBox` tells it.
    Rect headNow() const;

    std::string_view kind() const override { return "Figure"; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override;

protected:
    Node* cloneAlone() const override;
    void onFrame(double seconds) override;
    void paint(DrawList& list) const override;

private:
    enum class Ending { Hold, Repeat, Idle };

    static std::string pathOf(std::string_view figure, int look);
    std::size_t indexOf(std::string_view movement) const;
    void start(std::size_t movement, Ending ending);

    std::string figure_;
    std::shared_ptr<const Rig> rig_;
    std::function<void(const std::string&)> listener_;
    std::size_t movement_ = 0;
    Ending ending_ = Ending::Repeat;
    double phase_ = 0;
    double speed_ = normalSpeed;
    int look_ = 1;
};
