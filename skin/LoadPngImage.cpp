#include "skin/LoadPngImage.h"
#include "framework/ComPtr.h"
#include "skin/CopyPngResource.h"
#include <gdiplus.h>

std::unique_ptr<Gdiplus::Image> LoadPngImage(HMODULE module, WORD id) {
    UniqueGlobal block = CopyPngResource(module, id);
    if (!block)
        return nullptr;

    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(block.Get(), TRUE, stream.Put())))
        return nullptr;
    // The stream frees the block when its last reference goes: ours goes on return,
    // GDI+'s when the caller deletes the image.
    block.Release();
    return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromStream(stream.Get()));
}
