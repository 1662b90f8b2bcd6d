// The page takes the height the on-screen keyboard leaves, where the browser does not resize the
// page for it itself; not while it is zoomed in, when the visible part is smaller anyway.
export function followVisibleHeight() {
  const visualViewport = window['visualViewport'];
  visualViewport?.addEventListener('resize', () => {
    const unzoomed = Math.abs(visualViewport['scale'] - 1) < 0.01;
    document.documentElement.style.setProperty('--visible-height',
      unzoomed ? `${visualViewport['height']}px` : '100dvh');
  });
}
