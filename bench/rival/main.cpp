// A common 2D engine doing what the game's window benchmarks do, for a side-by-side figure.
// rival window: opens an empty window and shows one frame.
// rival sprites PICTURE COUNT FRAMES: draws COUNT moving, turning sprites of a picture.
// It prints "name=value" lines: times on the steady clock in seconds, memory in MiB.
#include <SFML/Graphics.hpp>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../resident.h"

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Takes the waiting events off the queue and ignores them, so a request to close the window does
// not end a run.
void drainEvents(sf::RenderWindow& window) {
    for (sf::Event event; window.pollEvent(event);) {
    }
}

int emptyWindow() {
    sf::RenderWindow window(sf::VideoMode(960, 640), "rival");
    window.setVerticalSyncEnabled(false);
    drainEvents(window);
    window.clear();
    window.display();
    // An instant, not a duration: on Linux processes share the steady clock, so a parent can
    // subtract its own reading from before the start.
    std::printf("first_frame=%.6f\n", now());
    for (int frame = 0; frame < 30; ++frame) {
        drainEvents(window);
        window.clear();
        window.display();
    }
    std::printf("resident_MiB=%.1f\npeak_resident_MiB=%.1f\n", statusMebibytes("VmRSS"), statusMebibytes("VmHWM"));
    return 0;
}

// Goes back and forth between two points; `leg` is the share of the way covered, from 0 up to 1.
struct Walker {
    sf::Sprite sprite;
    sf::Vector2f from, to;
    float degreesPerSecond;
    float leg = 0;
};

int sprites(const std::string& picture, int count, int frames) {
    sf::Texture texture;
    if (!texture.loadFromFile(picture)) return 1;
    texture.setSmooth(true);
    sf::RenderWindow window(sf::VideoMode(960, 640), "rival");
    window.setVerticalSyncEnabled(false);
    std::mt19937 random(1);
    const auto anywhere = [&] {
        return sf::Vector2f(std::uniform_real_distribution<float>(0, 960)(random),
                            std::uniform_real_distribution<float>(0, 640)(random));
    };
    std::vector<Walker> walkers(count);
    const sf::Vector2u side = texture.getSize();
    for (Walker& walker : walkers) {
        // The sprite keeps only a pointer to the texture, so the texture has to outlive the
        // walkers.
        walker.sprite.setTexture(texture);
        walker.sprite.setOrigin(side.x / 2.f, side.y / 2.f);
        // Each side is scaled by itself to 32 pixels: a 64x128 picture gets the factors 0.5 and
        // 0.25 and is drawn as a square.
        walker.sprite.setScale(32.f / side.x, 32.f / side.y);
        walker.sprite.setColor(sf::Color(255, 255, 255, std::uniform_int_distribution<int>(100, 200)(random)));
        walker.from = anywhere();
        walker.to = anywhere();
        // The divisor lies between 1 and 2, which gives 180 to 360 degrees a second.
        walker.degreesPerSecond = 360 / (1 + std::uniform_real_distribution<float>(0, 1)(random));
    }
    const auto step = [&](float seconds) {
        for (Walker& walker : walkers) {
            walker.leg += seconds / 3;
            // A crossing takes three seconds, or 180 steps of 1/60. Taking off 1 instead of
            // setting 0 keeps the overshoot, and the swap turns the walker round at the point it
            // has reached, without a leap.
            if (walker.leg >= 1) walker.leg -= 1, std::swap(walker.from, walker.to);
            walker.sprite.setPosition(walker.from + (walker.to - walker.from) * walker.leg);
            walker.sprite.rotate(walker.degreesPerSecond * seconds);
        }
    };
    const auto frame = [&] {
        drainEvents(window);
        // A fixed step, so the motion depends on the number of frames and not on how fast they are
        // drawn.
        step(1.f / 60);
        window.clear();
        for (const Walker& walker : walkers) window.draw(walker.sprite);
        window.display();
    };
    // These ten frames come before the clock is read, which keeps the cost of the first draws out
    // of the average.
    for (int warm = 0; warm < 10; ++warm) frame();
    const double start = now();
    for (int i = 0; i < frames; ++i) frame();
    std::printf("frame_ms=%.3f\n", 1000 * (now() - start) / frames);
    std::printf("resident_MiB=%.1f\npeak_resident_MiB=%.1f\n", statusMebibytes("VmRSS"), statusMebibytes("VmHWM"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "window") return emptyWindow();
    // The five count the program's name, the mode and its three values; any other number falls
    // through to the usage text and status 2.
    if (mode == "sprites" && argc == 5) return sprites(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    std::fprintf(stderr, "usage: rival window | rival sprites PICTURE COUNT FRAMES\n");
    return 2;
}
