// The one place stb_image's code is compiled, for reading screenshots back.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
