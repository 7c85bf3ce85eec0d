/* Starts a program on the X display of $DISPLAY and reports, in milliseconds from the start:
 * when its first window is mapped, when that window shows the purple of the program's name
 * (the splash is drawn), and when the main menu's window is mapped. It then asks the menu to
 * close, as a window manager's close box does, and reports the program's peak resident memory
 * (from the kernel's accounting of the child) and its exit code.
 *
 * usage: demarrage_sonde PROGRAM
 * output: splash_mappe_ms splash_dessine_ms menu_ms pic_rss_ko code_sortie
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double maintenant_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* True when the window holds a pixel of the program name's purple (&H00800080). */
static int montre_violet(Display *d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return 0;
    XImage *img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img)
        return 0;
    int trouve = 0;
    for (int y = 0; y < a.height && !trouve; ++y)
        for (int x = 0; x < a.width && !trouve; ++x)
            trouve = (XGetPixel(img, x, y) & 0xFFFFFF) == 0x800080;
    XDestroyImage(img);
    return trouve;
}

static int est_menu(Display *d, Window w)
{
    char *nom = NULL;
    int oui = XFetchName(d, w, &nom) && nom && strcmp(nom, "VLSM - Variable Length Sub Mask") == 0;
    if (nom)
        XFree(nom);
    return oui;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    Window racine = DefaultRootWindow(d);
    XSelectInput(d, racine, SubstructureNotifyMask);
    XSync(d, False);

    const double t0 = maintenant_ms();
    pid_t enfant = fork();
    if (enfant == 0) {
        execl(argv[1], argv[1], (char *)NULL);
        _exit(127);
    }

    double mappe = -1, dessine = -1, menu = -1;
    Window splash = 0, fenetre_menu = 0;
    while (menu < 0 && maintenant_ms() - t0 < 20000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify)
                continue;
            if (!splash) {
                splash = e.xmap.window;
                mappe = maintenant_ms() - t0;
            } else if (est_menu(d, e.xmap.window)) {
                fenetre_menu = e.xmap.window;
                menu = maintenant_ms() - t0;
            }
        }
        if (splash && dessine < 0 && montre_violet(d, splash))
            dessine = maintenant_ms() - t0;
        if (menu < 0) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(d), &fds);
            struct timeval attente = {0, 2000};
            select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &attente);
        }
    }

    if (fenetre_menu) {
        usleep(1000 * 1000);
        XEvent fermeture;
        memset(&fermeture, 0, sizeof fermeture);
        fermeture.xclient.type = ClientMessage;
        fermeture.xclient.window = fenetre_menu;
        fermeture.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        fermeture.xclient.format = 32;
        fermeture.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
        fermeture.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, fenetre_menu, False, NoEventMask, &fermeture);
        XFlush(d);
    } else {
        kill(enfant, SIGTERM);
    }

    int statut = 0;
    struct rusage ru;
    wait4(enfant, &statut, 0, &ru);
    printf("%.0f %.0f %.0f %ld %d\n", mappe, dessine, menu, ru.ru_maxrss,
           WIFEXITED(statut) ? WEXITSTATUS(statut) : -1);
    XCloseDisplay(d);
    return 0;
}
