#pragma once
// The window blur: a running box sum along rows, then columns, that keeps a pixel's darker
// channels where the pixel is darker than its window.
#include "annotation/LABELS_Script.h"

#include <glm/glm.hpp>

#include <memory>

class LABELS_Script::LinearBlur {
  public:
    float _rSum = 0, _gSum = 0, _bSum = 0;
    std::shared_ptr<platform::Texture> _sourceImage;
    int _sourceWidth = 0, _sourceHeight = 0;
    int _windowSize = 0;

    // Iterations of a horizontal pass then a vertical one; the input when iterations < 1.
    std::shared_ptr<platform::Texture> Blur(std::shared_ptr<platform::Texture> image, int radius,
                                            int iterations);
    std::shared_ptr<platform::Texture> OneDimensialBlur(std::shared_ptr<platform::Texture> image, int radius,
                                                        bool horizontal);
    void ResetSum();
    void AddPixel(const glm::vec4& pixel);
    void SubstPixel(const glm::vec4& pixel);
    glm::vec4 CalcPixelFromSum() const;
    glm::vec4 GetPixelWithXCheck(int x, int y) const;
    glm::vec4 GetPixelWithYCheck(int x, int y) const;
};
