/* The bare reference for the web build's time to first frame: SDL2 from the same library cache,
 * a window and a renderer, one cleared frame per display refresh, nothing else. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frames;

static void frame(void* unused) {
  (void)unused;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  /* As the game tells its page: the loading screen goes, the late files and the worker follow. */
  if (frames++ == 0) EM_ASM({
      performance.mark('gatehold-first-frame');
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

int main(void) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  emscripten_set_main_loop_arg(frame, NULL, 0, 0);
  return 0;
}
