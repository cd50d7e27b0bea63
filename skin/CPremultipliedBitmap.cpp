/*
 * FromPngResource reads a PNG resource's bytes in place through WIC and converts the first frame
 * to premultiplied BGRA. It then copies the pixels into a top-down 32-bit DIB section that the
 * result owns, and any failure along the way gives an empty bitmap.
 */
#include "skin/CPremultipliedBitmap.h"
#include "framework/ComPtr.h"
#include "skin/PngResourceBytes.h"
#include <wincodec.h>
#include <climits>

namespace {

// The first frame of the image, converted to premultiplied BGRA.
ComPtr<IWICBitmapSource> DecodePremultiplied(const BYTE* bytes, DWORD size) {
    ComPtr<IWICImagingFactory> factory;
    // Each step returns an empty source when it fails, so the caller needs only one null check.
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, factory.PutVoid())))
        return {};
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.Put())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size)))
        return {};
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Put())))
        return {};
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.Put())))
        return {};
    ComPtr<IWICFormatConverter> converter;
    // The converter turns the frame into 32bppPBGRA, the layout that is copied into the DIB
    // section below.
    if (FAILED(factory->CreateFormatConverter(converter.Put())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return {};
    return converter.As<IWICBitmapSource>(IID_IWICBitmapSource);
}

} // namespace

CPremultipliedBitmap CPremultipliedBitmap::FromPngResource(HMODULE module, UINT id) {
    // The resource's bytes live as long as the module, so the decoder reads them in place.
    const PngBytes bytes = PngResourceBytes(module, id);
    if (!bytes.data)
        return {};
    ComPtr<IWICBitmapSource> source = DecodePremultiplied(bytes.data, bytes.size);
    UINT width = 0;
    UINT height = 0;
    // This check keeps width * 4 * height within INT_MAX, so the stride and buffer size below
    // cannot overflow: at a height of 1000, the width may be at most 536870.
    if (!source || FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > INT_MAX / 4 / height)
        return {};

    // A DIB section made without a device context: its pixels belong to no display.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the rows run top-down, the order in which CopyPixels writes them.
    info.bmiHeader.biHeight = -static_cast<LONG>(height); // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    CPremultipliedBitmap result;
    result.m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!result.m_bitmap || !bits)
        return {};
    const UINT stride = width * 4;
    // Rows of 32-bit pixels need no padding, so the stride is exact and stride * height is the
    // whole buffer.
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return {};
    // The fields are set only after the copy succeeds. On any earlier return, result goes out of
    // scope and frees its DIB section.
    result.m_bits = static_cast<BYTE*>(bits);
    result.m_width = static_cast<int>(width);
    result.m_height = static_cast<int>(height);
    return result;
}
