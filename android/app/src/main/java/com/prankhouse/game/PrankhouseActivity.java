package com.prankhouse.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which loads the libraries named here in order and runs the game's
 * SDL_main (src/app/AndroidMain.cpp) on a thread of its own.
 */
public class PrankhouseActivity extends SDLActivity {
  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "main"};
  }
}
