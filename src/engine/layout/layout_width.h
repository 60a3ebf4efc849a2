#pragma once

// Whether a layout is laid out at its own width only, or may be laid out at others with `layOutAtWidth`.
enum class LayoutWidth { Own, Stretches };
