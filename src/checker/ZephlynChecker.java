import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.ByteArrayOutputStream;
import java.io.EOFException;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;
import java.io.StringWriter;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;

import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileManager;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.StandardLocation;
import javax.tools.ToolProvider;

import com.sun.source.util.JavacTask;

/**
 * Zephlyn's checker: compiles the Java text of an editor window in memory, saved or not, and
 * answers with javac's diagnostics, so that the editor can mark errors as they are typed. It
 * runs on the JDK the user chose (javax.tools needs a JDK, not a bare runtime), stays running
 * and serves one request after the other. It writes nothing to disk: no class file (the
 * compiler stops after analysis, and outputs would go to memory), no annotation processor
 * runs (-proc:none), no other source is compiled to a class (-implicit:none).
 *
 * Usage: java -jar zephlyn-checker.jar (the jar's manifest opens the compiler's formatter to
 * it, for javac's own wording of the messages).
 *
 * Requests come on standard input, answers go to standard output, and nothing else is written
 * there: what the JDK prints goes to standard error. The checker ends at the end of its input,
 * so it ends with the program that started it.
 *
 * Framing. A message is a list of strings, framed so that no text inside a string can break
 * it:
 *
 *   message = "ZC" " " count LF string*count
 *   string  = length LF byte*length
 *
 * count and length are decimal numbers in ASCII, length counts the bytes that follow, which
 * are UTF-8. A message larger than MAX_MESSAGE bytes is read to its end and refused. A header
 * that cannot be read is answered with "failed" and reading goes on from the next line feed.
 *
 * Requests:
 *
 *   check ID KEY VALUE KEY VALUE ...
 *       Checks one source text. Keys: "file" (its path: the name of its public class must
 *       suit it), "text" (the source text), and, each repeatable, "sourcepath" and
 *       "classpath" (one folder or jar each) and "option" (one javac option each; those
 *       about outputs, paths and processors are left out).
 *
 * Answers:
 *
 *   ready VERSION JAVA        Once, at the start: this conversation's version (1) and the
 *                             version of the Java that runs the checker.
 *   unavailable REASON        Instead of "ready" when this Java cannot compile; the checker
 *                             then ends.
 *   diagnostics ID (KIND FILE LINE COLUMN ENDLINE ENDCOLUMN MESSAGE)*
 *                             The diagnostics of request ID, seven strings each. KIND is
 *                             "error", "warning" or "note"; FILE the path of the source named
 *                             (the request's own "file" for the text checked); LINE and COLUMN
 *                             count from 1, columns in UTF-16 units with a tab as one; ENDLINE
 *                             and ENDCOLUMN are just past the span javac gives, or equal to
 *                             LINE and COLUMN when it gives none. A diagnostic about no place
 *                             has 0 for all four.
 *   failed ID REASON          Request ID could not be checked (ID is empty when the request
 *                             could not be read).
 */
public final class ZephlynChecker {

    static final String PROTOCOL_VERSION = "1";
    static final long MAX_MESSAGE = 256L << 20;
    static final int MAX_COUNT = 1 << 20;
    // javac walks deeply nested code (a long chain of "+") recursively.
    static final long STACK_BYTES = 256L << 20;
    // The options of javac that would write files, run code of the class path or change the
    // paths the request sets, with the number of arguments each takes.
    static final Map<String, Integer> LEFT_OUT_OPTIONS = new HashMap<>();

    static {
        for (String option : new String[] {"-d", "-s", "-h", "-cp", "-classpath", "--class-path",
                 "-sourcepath", "--source-path", "-processorpath", "--processor-path",
                 "--processor-module-path", "-processor", "--module-source-path",
                 "-Xstdout", "-Xplugin"})
            LEFT_OUT_OPTIONS.put(option, 1);
        for (String option : new String[] {"-proc:none", "-proc:only", "-proc:full",
                 "-implicit:none", "-implicit:class", "-verbose", "-Xprint", "-XprintRounds",
                 "-XprintProcessorInfo"})
            LEFT_OUT_OPTIONS.put(option, 0);
    }

    private final JavaCompiler compiler;
    private final MessageReader input;
    private final OutputStream output;
    private final MessageWording wording = new MessageWording();
    private StandardJavaFileManager files;
    private List<Path> filesClassPath;
    private Map<Path, Long> filesJarStamps;

    ZephlynChecker(JavaCompiler compiler, InputStream in, OutputStream out) {
        this.compiler = compiler;
        this.input = new MessageReader(in);
        this.output = out;
    }

    public static void main(String[] args) throws InterruptedException {
        // Standard output carries the answers alone.
        OutputStream answers =
            new BufferedOutputStream(new FileOutputStream(FileDescriptor.out), 1 << 16);
        System.setOut(new PrintStream(new FileOutputStream(FileDescriptor.err), true));
        Thread serving = new Thread(null, () -> serve(answers), "checker", STACK_BYTES);
        serving.start();
        serving.join();
    }

    static void serve(OutputStream answers) {
        try {
            JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
            if (compiler == null) {
                writeMessage(answers, Arrays.asList("unavailable",
                    "This Java has no compiler (javax.tools); a JDK is needed, not a runtime only"));
                return;
            }
            writeMessage(answers,
                Arrays.asList("ready", PROTOCOL_VERSION, System.getProperty("java.version")));
            ZephlynChecker checker = new ZephlynChecker(
                compiler, new BufferedInputStream(System.in, 1 << 16), answers);
            checker.warmUp();
            checker.run();
        } catch (IOException e) {
            // Standard output is gone: nobody is listening any more.
        }
    }

    /** A first compile loads and compiles the compiler, before the first request waits for it. */
    void warmUp() {
        try {
            SourceText source = new SourceText(Paths.get("/nonexistent/Warm.java"),
                "import java.util.*;\nclass Warm { List<String> f(int n) { var l = new ArrayList<String>();\n"
                    + "for (int i = 0; i < n; i++) l.add(\"\" + i); return l; } }\n");
            compile(source, new ArrayList<>(), new ArrayList<>(), new ArrayList<>());
        } catch (RuntimeException | IOException e) {
            // The first request then finds what went wrong.
        }
    }

    void run() throws IOException {
        while (true) {
            List<byte[]> message;
            try {
                message = input.read();
            } catch (BadRequest e) {
                writeMessage(output, Arrays.asList("failed", e.id, e.getMessage()));
                continue;
            }
            if (message == null)
                return;
            writeMessage(output, answer(message));
        }
    }

    List<String> answer(List<byte[]> message) {
        String id = message.size() > 1 ? text(message.get(1)) : "";
        try {
            if (message.isEmpty() || !text(message.get(0)).equals("check"))
                throw new BadRequest(id, "Unknown request");
            return check(id, message);
        } catch (BadRequest e) {
            return Arrays.asList("failed", id, e.getMessage());
        } catch (StackOverflowError e) {
            return Arrays.asList("failed", id, "The code is nested too deeply to check");
        } catch (OutOfMemoryError e) {
            closeFiles();
            return Arrays.asList("failed", id, "Not enough memory to check this file");
        } catch (RuntimeException | IOException e) {
            return Arrays.asList("failed", id, "javac failed: " + e);
        }
    }

    List<String> check(String id, List<byte[]> message) throws BadRequest, IOException {
        if (message.size() % 2 != 0)
            throw new BadRequest(id, "A key without a value");
        String file = null;
        String text = null;
        List<Path> sourcePath = new ArrayList<>();
        List<Path> classPath = new ArrayList<>();
        List<String> options = new ArrayList<>();
        for (int i = 2; i < message.size(); i += 2) {
            String key = text(message.get(i));
            String value = text(message.get(i + 1));
            switch (key) {
            case "file": file = value; break;
            case "text": text = value; break;
            case "sourcepath": sourcePath.add(path(id, value)); break;
            case "classpath": classPath.add(path(id, value)); break;
            case "option": options.add(value); break;
            default: throw new BadRequest(id, "Unknown key: " + key);
            }
        }
        if (file == null || file.isEmpty() || text == null)
            throw new BadRequest(id, "A check needs a file and a text");
        SourceText source = new SourceText(path(id, file), text);
        List<String> answer = new ArrayList<>(Arrays.asList("diagnostics", id));
        Map<JavaFileObject, LineIndex> lines = new HashMap<>();
        lines.put(source, new LineIndex(text));
        for (Diagnostic<? extends JavaFileObject> d : compile(source, sourcePath, classPath, options))
            describe(d, source, file, lines, answer);
        return answer;
    }

    /** The diagnostics of one compile, after analysis, which is where javac finds them all. */
    List<Diagnostic<? extends JavaFileObject>> compile(SourceText source, List<Path> sourcePath,
            List<Path> classPath, List<String> userOptions) throws IOException {
        JavaFileManager manager = fileManager(source, sourcePath, classPath);
        List<String> kept = usableOptions(userOptions);
        List<Diagnostic<? extends JavaFileObject>> found = new ArrayList<>();
        String leftOut = null;
        for (List<String> options : Arrays.asList(kept, new ArrayList<String>())) {
            List<String> all = new ArrayList<>(Arrays.asList("-proc:none", "-implicit:none"));
            all.addAll(MessageWording.OPTIONS);
            all.addAll(options);
            DiagnosticCollector<JavaFileObject> collector = new DiagnosticCollector<>();
            JavacTask task;
            try {
                task = (JavacTask) compiler.getTask(new StringWriter(), manager, collector, all,
                    null, Arrays.asList(source));
            } catch (IllegalArgumentException e) {
                // A javac option this JDK does not know: check without the user's options.
                leftOut = e.getMessage();
                continue;
            }
            wording.attach(task);
            task.analyze();
            found.addAll(collector.getDiagnostics());
            break;
        }
        if (leftOut != null)
            found.add(0, new OptionsLeftOut(leftOut));
        return found;
    }

    static List<String> usableOptions(List<String> options) {
        List<String> kept = new ArrayList<>();
        for (int i = 0; i < options.size(); i++) {
            String option = options.get(i);
            String name = option.contains("=") ? option.substring(0, option.indexOf('=')) : option;
            Integer arguments = LEFT_OUT_OPTIONS.get(name);
            if (arguments != null) {
                if (!option.contains("="))
                    i += arguments;
                continue;
            }
            // Launcher options (-J) and argument files are not javac's to take here.
            if (option.startsWith("-J") || option.startsWith("@"))
                continue;
            kept.add(option);
        }
        return kept;
    }

    /**
     * One file manager for every request with the same class path, so that jars are read once;
     * made anew when a jar of it changed on disk, since the manager keeps what it read.
     */
    JavaFileManager fileManager(SourceText source, List<Path> sourcePath, List<Path> classPath)
            throws IOException {
        Map<Path, Long> stamps = jarStamps(classPath);
        if (files == null || !classPath.equals(filesClassPath) || !stamps.equals(filesJarStamps)) {
            closeFiles();
            files = compiler.getStandardFileManager(null, Locale.getDefault(), StandardCharsets.UTF_8);
            files.setLocationFromPaths(StandardLocation.CLASS_PATH, classPath);
            filesClassPath = classPath;
            filesJarStamps = stamps;
        }
        files.setLocationFromPaths(StandardLocation.SOURCE_PATH, sourcePath);
        return new InMemoryOutputs(files, source.path);
    }

    void closeFiles() {
        if (files == null)
            return;
        try {
            files.close();
        } catch (IOException e) {
            // Nothing was written through it.
        }
        files = null;
    }

    static Map<Path, Long> jarStamps(List<Path> classPath) {
        Map<Path, Long> stamps = new HashMap<>();
        for (Path entry : classPath) {
            try {
                BasicFileAttributes attributes = Files.readAttributes(entry, BasicFileAttributes.class);
                if (attributes.isRegularFile())
                    stamps.put(entry, attributes.lastModifiedTime().toMillis() * 31 + attributes.size());
            } catch (IOException e) {
                stamps.put(entry, -1L);
            }
        }
        return stamps;
    }

    void describe(Diagnostic<? extends JavaFileObject> d, SourceText source, String file,
            Map<JavaFileObject, LineIndex> lines, List<String> answer) {
        answer.add(d.getKind() == Diagnostic.Kind.ERROR ? "error"
                   : d.getKind() == Diagnostic.Kind.WARNING
                       || d.getKind() == Diagnostic.Kind.MANDATORY_WARNING ? "warning"
                   : "note");
        JavaFileObject named = d.getSource();
        answer.add(named == null ? "" : named == source ? file : fileName(named));
        long at = d.getPosition() != Diagnostic.NOPOS ? d.getPosition() : d.getStartPosition();
        LineIndex index = named == null || at == Diagnostic.NOPOS ? null
                          : lines.computeIfAbsent(named, ZephlynChecker::lineIndex);
        if (index == null) {
            answer.addAll(Arrays.asList("0", "0", "0", "0"));
        } else {
            long end = Math.max(d.getEndPosition(), at);
            answer.addAll(index.place(at));
            answer.addAll(index.place(end));
        }
        answer.add(wording.message(d));
    }

    static String fileName(JavaFileObject file) {
        try {
            return Paths.get(file.toUri()).toString();
        } catch (IllegalArgumentException | java.nio.file.FileSystemNotFoundException e) {
            return file.getName();
        }
    }

    static LineIndex lineIndex(JavaFileObject file) {
        try {
            return new LineIndex(file.getCharContent(true));
        } catch (IOException e) {
            return null;
        }
    }

    static Path path(String id, String value) throws BadRequest {
        try {
            return Paths.get(value).toAbsolutePath().normalize();
        } catch (InvalidPathException e) {
            throw new BadRequest(id, "Not a path: " + e.getMessage());
        }
    }

    static String text(byte[] bytes) {
        return new String(bytes, StandardCharsets.UTF_8);
    }

    static void writeMessage(OutputStream out, List<String> strings) throws IOException {
        out.write(("ZC " + strings.size() + "\n").getBytes(StandardCharsets.US_ASCII));
        for (String s : strings) {
            byte[] bytes = s.getBytes(StandardCharsets.UTF_8);
            out.write((bytes.length + "\n").getBytes(StandardCharsets.US_ASCII));
            out.write(bytes);
        }
        out.flush();
    }

    /** A request that cannot be served, with the id it had when one could be read. */
    static final class BadRequest extends Exception {
        private static final long serialVersionUID = 1L;
        final String id;

        BadRequest(String id, String reason) {
            super(reason);
            this.id = id;
        }
    }

    /** Reads messages as framed above. */
    static final class MessageReader {
        private final InputStream in;

        MessageReader(InputStream in) {
            this.in = in;
        }

        /** The next message; null at the end of the input. */
        List<byte[]> read() throws IOException, BadRequest {
            String header = line();
            if (header == null)
                return null;
            if (!header.startsWith("ZC "))
                throw new BadRequest("", "Not a request");
            long count = number(header.substring(3));
            if (count < 0 || count > MAX_COUNT)
                throw new BadRequest("", "Not a request");
            List<byte[]> strings = new ArrayList<>();
            long total = 0;
            String id = "";
            for (long i = 0; i < count; i++) {
                String lengthLine = line();
                if (lengthLine == null)
                    return null;
                long length = number(lengthLine);
                if (length < 0)
                    throw new BadRequest(id, "Not a request");
                total += length;
                if (total > MAX_MESSAGE) {
                    skip(length);
                    continue;
                }
                byte[] bytes = new byte[(int) length];
                int got = in.readNBytes(bytes, 0, bytes.length);
                if (got < bytes.length)
                    return null;
                strings.add(bytes);
                if (i == 1)
                    id = text(bytes);
            }
            if (total > MAX_MESSAGE)
                throw new BadRequest(id, "The request is larger than " + (MAX_MESSAGE >> 20) + " MB");
            return strings;
        }

        /** The next line without its line feed; null at the end of the input. A line too long
         * for a header is read to its end and refused. */
        private String line() throws IOException, BadRequest {
            StringBuilder line = new StringBuilder();
            boolean tooLong = false;
            while (true) {
                int b = in.read();
                if (b < 0)
                    return null;
                if (b == '\n')
                    break;
                if (line.length() < 24)
                    line.append((char) b);
                else
                    tooLong = true;
            }
            if (tooLong)
                throw new BadRequest("", "Not a request");
            return line.toString();
        }

        private void skip(long length) throws IOException {
            long left = length;
            while (left > 0) {
                long skipped = in.skip(left);
                if (skipped <= 0) {
                    if (in.read() < 0)
                        throw new EOFException();
                    skipped = 1;
                }
                left -= skipped;
            }
        }

        static long number(String digits) {
            if (digits.isEmpty() || digits.length() > 18)
                return -1;
            long value = 0;
            for (int i = 0; i < digits.length(); i++) {
                char c = digits.charAt(i);
                if (c < '0' || c > '9')
                    return -1;
                value = value * 10 + (c - '0');
            }
            return value;
        }
    }

    /** The text checked, held in memory under its file's path. */
    static final class SourceText extends SimpleJavaFileObject {
        final Path path;
        final String text;

        SourceText(Path path, String text) {
            super(path.toUri(), Kind.SOURCE);
            this.path = path;
            this.text = text;
        }

        @Override
        public CharSequence getCharContent(boolean ignoreEncodingErrors) {
            return text;
        }
    }

    /**
     * The JDK's file manager with outputs kept from the disk, and without the saved copy of the
     * file checked: the text in the window stands for it.
     */
    static final class InMemoryOutputs extends ForwardingJavaFileManager<StandardJavaFileManager> {
        private final Path checked;

        InMemoryOutputs(StandardJavaFileManager files, Path checked) {
            super(files);
            this.checked = checked;
        }

        @Override
        public JavaFileObject getJavaFileForOutput(Location location, String className,
                JavaFileObject.Kind kind, FileObject sibling) {
            return new Discarded(className.replace('.', '/') + kind.extension, kind);
        }

        @Override
        public FileObject getFileForOutput(Location location, String packageName,
                String relativeName, FileObject sibling) {
            return new Discarded(packageName.replace('.', '/') + "/" + relativeName,
                JavaFileObject.Kind.OTHER);
        }

        @Override
        public Iterable<JavaFileObject> list(Location location, String packageName,
                Set<JavaFileObject.Kind> kinds, boolean recurse) throws IOException {
            Iterable<JavaFileObject> listed = super.list(location, packageName, kinds, recurse);
            if (location != StandardLocation.SOURCE_PATH)
                return listed;
            List<JavaFileObject> kept = new ArrayList<>();
            for (JavaFileObject file : listed) {
                if (!isChecked(file))
                    kept.add(file);
            }
            return kept;
        }

        private boolean isChecked(JavaFileObject file) {
            try {
                return Paths.get(file.toUri()).toAbsolutePath().normalize().equals(checked);
            } catch (IllegalArgumentException | java.nio.file.FileSystemNotFoundException e) {
                return false;
            }
        }
    }

    /** An output that goes nowhere. */
    static final class Discarded extends SimpleJavaFileObject {
        Discarded(String name, Kind kind) {
            super(URI.create("memory:///" + name.replaceAll("[^A-Za-z0-9/._$-]", "_")), kind);
        }

        @Override
        public OutputStream openOutputStream() {
            return new ByteArrayOutputStream() {
                @Override
                public void write(byte[] b, int off, int len) {}

                @Override
                public void write(int b) {}
            };
        }
    }

    /** A note of our own that the user's javac options were not used. */
    static final class OptionsLeftOut implements Diagnostic<JavaFileObject> {
        private final String reason;

        OptionsLeftOut(String reason) {
            this.reason = reason;
        }

        @Override public Kind getKind() { return Kind.NOTE; }
        @Override public JavaFileObject getSource() { return null; }
        @Override public long getPosition() { return NOPOS; }
        @Override public long getStartPosition() { return NOPOS; }
        @Override public long getEndPosition() { return NOPOS; }
        @Override public long getLineNumber() { return NOPOS; }
        @Override public long getColumnNumber() { return NOPOS; }
        @Override public String getCode() { return null; }

        @Override
        public String getMessage(Locale locale) {
            return "Checked without the javac options: " + reason;
        }
    }

    /** Where each line of a text starts, with javac's line ends: LF, CR LF and CR. */
    static final class LineIndex {
        private final int[] starts;
        private final int length;

        LineIndex(CharSequence text) {
            List<Integer> found = new ArrayList<>();
            found.add(0);
            length = text.length();
            for (int i = 0; i < length; i++) {
                char c = text.charAt(i);
                if (c == '\n' || (c == '\r' && (i + 1 >= length || text.charAt(i + 1) != '\n')))
                    found.add(i + 1);
            }
            starts = found.stream().mapToInt(Integer::intValue).toArray();
        }

        /** The line and column of an offset, both from 1. */
        List<String> place(long offset) {
            int at = (int) Math.min(Math.max(offset, 0), length);
            int line = Arrays.binarySearch(starts, at);
            if (line < 0)
                line = -line - 2;
            return Arrays.asList(String.valueOf(line + 1), String.valueOf(at - starts[line] + 1));
        }
    }

    /**
     * javac's own wording of a message, as its command line prints it: simple class names,
     * "where" clauses and the lint category ("[unchecked] ..."), without the file, line and
     * source line, which the answer gives apart. That formatter is inside the compiler,
     * reached by reflection; where a JDK does not have it, the message of the public interface
     * (fully qualified names) is used instead.
     */
    static final class MessageWording {
        /** The compiler's own options for that layout. */
        static final List<String> OPTIONS =
            Arrays.asList("-XDdiags.layout=%L%m|%L%m|%L%m", "-XDdiags.showSource=false");

        private boolean broken;
        private Object log;
        private Method formatter;
        private Method format;

        void attach(JavacTask task) {
            log = null;
            if (broken)
                return;
            try {
                Object context = task.getClass().getMethod("getContext").invoke(task);
                Class<?> logClass = Class.forName("com.sun.tools.javac.util.Log");
                Object found = logClass.getMethod("instance", Class.forName("com.sun.tools.javac.util.Context"))
                    .invoke(null, context);
                // The formatter itself is asked for later: the compiler replaces it when it starts.
                formatter = logClass.getMethod("getDiagnosticFormatter");
                format = Class.forName("com.sun.tools.javac.api.DiagnosticFormatter")
                    .getMethod("format", Diagnostic.class, Locale.class);
                log = found;
            } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
                broken = true;
            }
        }

        String message(Diagnostic<? extends JavaFileObject> d) {
            if (log != null) {
                try {
                    Object diagnostic = d.getClass().getField("d").get(d);
                    return (String) format.invoke(formatter.invoke(log), diagnostic, Locale.getDefault());
                } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
                    // Not one of javac's own diagnostics: its plain message.
                }
            }
            return d.getMessage(Locale.getDefault());
        }
    }
}
