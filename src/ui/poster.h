#pragma once

class ImageView;

// Draws `poster`, a picture of the game's art that spans a page, again at `width` and its own height, so that its
// frame meets the page's edges and its scene widens rather than stretching; at its drawing's own width it takes the
// drawing's plain path.
void drawPosterAtWidth(ImageView& poster, double width);
