// The canvas draws at the screen's own pixels (a phone at ratio 3 is sharp) up to a bound: past it, filling
// every pixel of every frame costs more than the picture gains. SDL asks for the ratio whenever the page
// resizes, so the bound follows the page's size.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = window.devicePixelRatio || 1;
    var area = Math.max(1, window.innerWidth * window.innerHeight);
    var bound = Math.sqrt((Module.vtMaxCanvasPixels || 4194304) / area);
    return ratio > 1 ? Math.max(1, Math.min(ratio, bound)) : ratio;
  },
});
