import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.Frame;
import java.awt.GraphicsEnvironment;
import java.awt.Image;
import java.awt.Label;
import java.awt.Toolkit;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Shows the applet of an HTML page in a window of its own, as the JDK's appletviewer did before
 * it left the JDK: the page's APPLET tag names the class, its code base, archives and size, and
 * its PARAM tags the parameters. What the applet prints goes to standard output.
 *
 * Usage: java -cp <folder of this class> ZephlynAppletViewer page.html
 */
@SuppressWarnings({"removal", "deprecation"})
public final class ZephlynAppletViewer {

    private static final String NAME = "Zephlyn applet viewer";

    /** What the page says about its applet. */
    static final class AppletTag {
        String code;
        String codebase = "";
        String archive = "";
        int width = 300;
        int height = 300;
        final Map<String, String> parameters = new LinkedHashMap<>();
    }

    private static final Pattern APPLET = Pattern.compile("<APPLET\\b([^>]*)>", Pattern.CASE_INSENSITIVE);
    private static final Pattern PARAM = Pattern.compile("<PARAM\\b([^>]*)>", Pattern.CASE_INSENSITIVE);
    private static final Pattern ATTRIBUTE =
        Pattern.compile("([A-Za-z_][\\w-]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))");

    /** The attributes of a tag, names in upper case, the first of each name kept. */
    static Map<String, String> attributes(String tag) {
        Map<String, String> result = new HashMap<>();
        Matcher m = ATTRIBUTE.matcher(tag);
        while (m.find()) {
            String value = m.group(2) != null ? m.group(2) : m.group(3) != null ? m.group(3) : m.group(4);
            result.putIfAbsent(m.group(1).toUpperCase(Locale.ROOT), value);
        }
        return result;
    }

    static int dimension(String text, int fallback) {
        try {
            int value = Integer.parseInt(text == null ? "" : text.trim());
            return value > 0 ? value : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    /** The first APPLET tag of a page and every PARAM tag after it; null without an APPLET tag. */
    static AppletTag parse(String page) {
        Matcher applet = APPLET.matcher(page);
        if (!applet.find())
            return null;
        Map<String, String> a = attributes(applet.group(1));
        AppletTag tag = new AppletTag();
        tag.code = a.get("CODE");
        if (tag.code == null)
            return null;
        tag.codebase = a.getOrDefault("CODEBASE", "");
        tag.archive = a.getOrDefault("ARCHIVE", "");
        tag.width = dimension(a.get("WIDTH"), 300);
        tag.height = dimension(a.get("HEIGHT"), 300);
        Matcher param = PARAM.matcher(page);
        param.region(applet.end(), page.length());
        while (param.find()) {
            Map<String, String> p = attributes(param.group(1));
            if (p.containsKey("NAME"))
                tag.parameters.putIfAbsent(p.get("NAME").toLowerCase(Locale.ROOT), p.getOrDefault("VALUE", ""));
        }
        return tag;
    }

    /** "com.acme.Clock.class" and "com/acme/Clock.class" both name com.acme.Clock. */
    static String className(String code) {
        String name = code.trim();
        if (name.endsWith(".class"))
            name = name.substring(0, name.length() - ".class".length());
        return name.replace('/', '.');
    }

    /** The applet's stub and context: its parameters, its page and code base, its status line. */
    static final class Host implements AppletStub, AppletContext {
        private final AppletTag tag;
        private final URL documentBase;
        private final URL codeBase;
        private final Label status;
        private final Frame frame;
        private final Map<String, InputStream> streams = new HashMap<>();
        Applet applet;
        boolean active;

        Host(AppletTag tag, URL documentBase, URL codeBase, Frame frame, Label status) {
            this.tag = tag;
            this.documentBase = documentBase;
            this.codeBase = codeBase;
            this.frame = frame;
            this.status = status;
        }

        @Override public boolean isActive() { return active; }
        @Override public URL getDocumentBase() { return documentBase; }
        @Override public URL getCodeBase() { return codeBase; }
        @Override public String getParameter(String name) {
            return name == null ? null : tag.parameters.get(name.toLowerCase(Locale.ROOT));
        }
        @Override public AppletContext getAppletContext() { return this; }
        @Override public void appletResize(int width, int height) {
            applet.setPreferredSize(new Dimension(width, height));
            frame.pack();
        }

        @Override public AudioClip getAudioClip(URL url) { return Applet.newAudioClip(url); }
        @Override public Image getImage(URL url) { return Toolkit.getDefaultToolkit().getImage(url); }
        @Override public Applet getApplet(String name) {
            String own = getParameter("name");
            return own != null && own.equals(name) ? applet : null;
        }
        @Override public Enumeration<Applet> getApplets() {
            return Collections.enumeration(Collections.singletonList(applet));
        }
        @Override public void showDocument(URL url) { showDocument(url, "_self"); }
        @Override public void showDocument(URL url, String target) {
            System.out.println(NAME + ": the applet asks to show " + url);
        }
        @Override public void showStatus(String text) { status.setText(text == null ? "" : text); }
        @Override public void setStream(String key, InputStream stream) {
            if (stream == null)
                streams.remove(key);
            else
                streams.put(key, stream);
        }
        @Override public InputStream getStream(String key) { return streams.get(key); }
        @Override public Iterator<String> getStreamKeys() { return streams.keySet().iterator(); }
    }

    private static void fail(String message) {
        System.out.println(NAME + ": " + message);
        System.out.flush();
        System.exit(1);
    }

    static URL folderUrl(URL url) throws MalformedURLException {
        String text = url.toString();
        return text.endsWith("/") ? url : new URL(text + "/");
    }

    public static void main(String[] args) throws Exception {
        // The applet's messages and stack traces go to the console along with its output.
        System.setErr(System.out);
        if (args.length != 1)
            fail("usage: java ZephlynAppletViewer page.html");
        Path pagePath = Paths.get(args[0]).toAbsolutePath();
        String text;
        try {
            text = new String(Files.readAllBytes(pagePath), StandardCharsets.UTF_8);
        } catch (IOException e) {
            fail("cannot read " + pagePath
                 + (e instanceof NoSuchFileException ? ": no such file" : ": " + e.getMessage()));
            return;
        }
        AppletTag tag = parse(text);
        if (tag == null)
            fail(pagePath + " has no APPLET tag with a CODE attribute");
        URL documentBase = pagePath.toUri().toURL();
        // Without a CODEBASE the classes lie beside the page.
        URL codeBase = folderUrl(new URL(pagePath.getParent().toUri().toURL(), tag.codebase));
        List<URL> path = new ArrayList<>();
        for (String archive : tag.archive.split(",")) {
            if (!archive.trim().isEmpty())
                path.add(new URL(codeBase, archive.trim()));
        }
        path.add(codeBase);
        ClassLoader loader = new URLClassLoader(path.toArray(new URL[0]),
                                                ZephlynAppletViewer.class.getClassLoader());
        String name = className(tag.code);
        Class<?> appletClass;
        try {
            appletClass = loader.loadClass(name);
        } catch (ClassNotFoundException e) {
            fail("class " + name + " not found in " + codeBase);
            return;
        }
        if (!Applet.class.isAssignableFrom(appletClass))
            fail(name + " is not an applet");
        if (GraphicsEnvironment.isHeadless())
            fail("no display to show the applet on (a JDK without its graphical part, or no DISPLAY)");
        Applet applet;
        try {
            applet = (Applet) appletClass.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            Throwable cause = e.getCause() != null ? e.getCause() : e;
            cause.printStackTrace(System.out);
            fail("cannot create " + name + ": " + cause);
            return;
        }

        Frame frame = new Frame("Applet Viewer: " + name);
        Label status = new Label("");
        Host host = new Host(tag, documentBase, codeBase, frame, status);
        host.applet = applet;
        applet.setStub(host);
        applet.setPreferredSize(new Dimension(tag.width, tag.height));
        applet.setSize(tag.width, tag.height);
        frame.setLayout(new BorderLayout());
        frame.add(applet, BorderLayout.CENTER);
        frame.add(status, BorderLayout.SOUTH);
        frame.addWindowListener(new WindowAdapter() {
            @Override public void windowClosing(WindowEvent e) {
                host.active = false;
                applet.stop();
                applet.destroy();
                frame.dispose();
                System.exit(0);
            }
        });
        try {
            applet.init();
        } catch (RuntimeException | Error e) {
            // As a window would show nothing: the trace and why, on the console.
            e.printStackTrace(System.out);
            fail(name + ".init() failed: " + e);
        }
        frame.pack();
        frame.setLocationByPlatform(true);
        frame.setVisible(true);
        host.active = true;
        // Before start(), so that a status the applet sets there stays.
        host.showStatus("Applet started.");
        applet.start();
        frame.validate();
    }
}
