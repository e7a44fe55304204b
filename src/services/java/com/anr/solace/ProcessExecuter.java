package com.anr.solace;

import java.io.FileWriter;
import java.io.IOException;
import java.lang.reflect.Constructor;
import java.lang.reflect.Method;

/**
 * The game's watcher: watches the thread that called {@link #create()} (the game's main thread) and
 * reports, once per stall, when it has not answered for a while (5 s unless the system property
 * processexecuter.timeoutMs says otherwise), with that thread's state and stack.
 *
 * <p>On Android the watchdog asks the main looper to answer, so nothing else is needed. Elsewhere
 * (a desktop JVM) the watched thread answers by calling {@link #answer()}.
 *
 * <p>Reports go to standard error and, when the system property processexecuter.report names a
 * file, are appended there too. One watchdog per process: later create and start calls do nothing.
 */
public final class ProcessExecuter {
  private static final Object LOCK = new Object();
  private static Thread watched;
  private static Thread watchdog;
  private static Object mainHandler;  // android.os.Handler on the main looper, else null
  private static Method post;
  private static volatile long lastAnswer;

  private ProcessExecuter() {}

  /** Takes the calling thread as the one to watch. */
  public static void create() {
    synchronized (LOCK) {
      if (watched != null) return;
      watched = Thread.currentThread();
      lastAnswer = System.nanoTime();
      findMainLooper();
    }
  }

  /** Starts the watchdog thread. */
  public static void start() {
    synchronized (LOCK) {
      if (watched == null) create();
      if (watchdog != null) return;
      watchdog = new Thread(ProcessExecuter::watch, "ProcessExecuter-watchdog");
      watchdog.setDaemon(true);
      watchdog.start();
    }
  }

  /** The watched thread is alive and answering. */
  public static void answer() {
    lastAnswer = System.nanoTime();
  }

  private static long timeoutMillis() {
    long t = Long.getLong("processexecuter.timeoutMs", 5000L);
    return t > 0 ? t : 5000L;
  }

  // Android only, found by reflection so the class also loads on a plain JVM.
  private static void findMainLooper() {
    try {
      Class<?> looper = Class.forName("android.os.Looper");
      Object main = looper.getMethod("getMainLooper").invoke(null);
      Class<?> handler = Class.forName("android.os.Handler");
      Constructor<?> make = handler.getConstructor(looper);
      mainHandler = make.newInstance(main);
      post = handler.getMethod("post", Runnable.class);
    } catch (ReflectiveOperationException | LinkageError e) {
      mainHandler = null;
      post = null;
    }
  }

  private static void watch() {
    final long timeout = timeoutMillis();
    final long step = Math.max(10L, Math.min(1000L, timeout / 5));
    boolean reported = false;
    while (true) {
      if (mainHandler != null) {
        try {
          post.invoke(mainHandler, (Runnable) ProcessExecuter::answer);
        } catch (ReflectiveOperationException e) {
          // The looper is gone: the process is ending.
          return;
        }
      }
      try {
        Thread.sleep(step);
      } catch (InterruptedException e) {
        return;
      }
      long silentMs = (System.nanoTime() - lastAnswer) / 1_000_000L;
      if (silentMs >= timeout) {
        if (!reported) report(silentMs);
        reported = true;
      } else {
        reported = false;
      }
    }
  }

  private static void report(long silentMs) {
    Thread t = watched;
    StringBuilder text = new StringBuilder();
    text.append("ProcessExecuter: the main thread has not answered for ")
        .append(silentMs / 1000)
        .append(" s (")
        .append(t.getName())
        .append(", ")
        .append(t.getState())
        .append(")\n");
    for (StackTraceElement e : t.getStackTrace()) text.append("    at ").append(e).append('\n');
    System.err.print(text);
    String file = System.getProperty("processexecuter.report");
    if (file == null || file.isEmpty()) return;
    try (FileWriter out = new FileWriter(file, true)) {
      out.write(text.toString());
    } catch (IOException e) {
      System.err.println("ProcessExecuter: cannot write the report to " + file + ": " + e.getMessage());
    }
  }
}
