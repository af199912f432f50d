'use strict';
// On a screen too small for the program's largest window (a phone either
// way round, a tablet held upright) the page is laid out as a desktop just
// large enough for it, and the browser shows the whole of it smaller, as a
// desktop of smaller pixels would: every control in view, the person free to
// zoom in. A browser that keeps one CSS pixel to one of the screen's (a
// desktop browser's narrow window) scrolls instead.
(() => {
  // Form3 maximised at its designed size, inside Qt's window frame; and the
  // intro screen with the largest frame a window manager gives it, on a
  // smaller desktop than which the program draws every screen smaller
  // (app/startup/ScreenFit.cpp): 571 + 56 pixels down. The page's zoom alone
  // makes the program smaller here.
  const needed = { width: 902, height: 627 };
  const viewport = document.querySelector('meta[name=viewport]');

  function fit() {
    const visual = window.visualViewport;
    // A field being typed in keeps the layout: the on-screen keyboard takes height, not room.
    if (!visual || document.activeElement instanceof HTMLInputElement)
      return;
    // The screen in CSS pixels at a zoom of one, whatever the person's zoom now.
    const width = visual.width * visual.scale, height = visual.height * visual.scale;
    const wanted = width >= needed.width && height >= needed.height
      ? 'width=device-width, initial-scale=1'
      : 'width=' + Math.ceil(Math.max(needed.width, needed.height * width / height));
    if (viewport.content != wanted)
      viewport.content = wanted;
  }

  document.addEventListener('DOMContentLoaded', () => {
    const canvas = document.getElementById('screen');
    canvas.style.minWidth = needed.width + 'px';
    canvas.style.minHeight = needed.height + 'px';
  });
  fit();
  window.addEventListener('resize', fit);
  window.visualViewport?.addEventListener('resize', fit);
})();
