#pragma once

// Sizes are given in twips (1/1440 inch); at 96 dots per inch that is 15 twips to a pixel.
namespace Twips {
constexpr int perPixel = 15;
constexpr int toPixels(int twips)
{
    return (twips + perPixel / 2) / perPixel;
}
constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}
} // namespace Twips
