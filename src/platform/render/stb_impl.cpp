// The one place the code of the stb libraries is compiled (their warnings are not ours).
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
// PNG only: the picture cache's files (and the tests' screenshots) are all it reads.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
